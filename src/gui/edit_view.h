#pragma once
#include <QLineEdit>

#include "window/main_window.h"

namespace quellarn {

// A one-line field over a TEdit. The operator's edits go into the model as whole texts; each key press reaches the
// edit's key handler before the character is inserted.
class EditView final : public QLineEdit {
 public:
  EditView(TForm1& form, TEdit& edit, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showModel();

  TForm1& form_;
  TEdit& edit_;
};

}  // namespace quellarn
