#pragma once

// The 98 controls of the main window as X(kind, name), in no particular order; the form's description gives their
// places, and the build stops unless the two name the same controls as the same kinds.
#define QUELLARN_FORM1_CONTROLS(X)                                                                            \
  X(TGroupBox, GroupBox1) X(TGroupBox, GroupBox3) X(TGroupBox, GroupBox4) X(TGroupBox, GroupBox8)            \
  X(TGroupBox, GroupBox9) X(TGroupBox, GroupBox10) X(TGroupBox, GroupBox11) X(TGroupBox, GroupBox12)         \
  X(TGroupBox, GroupBox13) X(TGroupBox, GroupBox14) X(TGroupBox, GroupBox15) X(TGroupBox, GroupBox16)        \
  X(TGroupBox, GroupBox17) X(TGroupBox, GroupBox21) X(TGroupBox, GroupBox23) X(TGroupBox, GroupBox24)        \
  X(TLabel, Label1) X(TLabel, Label2) X(TLabel, Label3) X(TLabel, Label4) X(TLabel, Label5)                  \
  X(TLabel, Label6) X(TLabel, Label7) X(TLabel, Label8) X(TLabel, Label9) X(TLabel, Label10)                 \
  X(TLabel, Label11) X(TLabel, Label12) X(TLabel, Label13) X(TLabel, Label14) X(TLabel, Label18)             \
  X(TLabel, Label19) X(TLabel, Label20) X(TLabel, Label21) X(TLabel, Label24) X(TLabel, Label25)             \
  X(TLabel, Label26) X(TLabel, Label27) X(TLabel, Label29) X(TLabel, Label35) X(TLabel, Label36)             \
  X(TLabel, Label37) X(TLabel, Label38) X(TLabel, Label39) X(TLabel, Label40)                                \
  X(TComboBox, ComboBox1) X(TComboBox, ComboBox2) X(TComboBox, ComboBox3) X(TComboBox, ComboBox4)            \
  X(TComboBox, ComboBox5)                                                                                    \
  X(TCheckBox, CheckBox1) X(TCheckBox, CheckBox4) X(TCheckBox, CheckBox5)                                    \
  X(TEdit, Edit1) X(TEdit, Edit2) X(TEdit, Edit3) X(TEdit, Edit4) X(TEdit, Edit5) X(TEdit, Edit6)            \
  X(TEdit, Edit7) X(TEdit, Edit8) X(TEdit, Edit9) X(TEdit, Edit10) X(TEdit, Edit11) X(TEdit, Edit12)         \
  X(TEdit, Edit13) X(TEdit, Edit14) X(TEdit, Edit15) X(TEdit, Edit16) X(TEdit, Edit17) X(TEdit, Edit18)      \
  X(TEdit, Edit21) X(TEdit, Edit22) X(TEdit, Edit23) X(TEdit, Edit24) X(TEdit, Edit25) X(TEdit, Edit26)      \
  X(TEdit, Edit31)                                                                                           \
  X(TMemo, Memo1) X(TMemo, Memo2) X(TMemo, Memo3) X(TMemo, Memo4) X(TMemo, Memo5) X(TMemo, Memo6)            \
  X(TMemo, Memo7)                                                                                            \
  X(TButton, Button1) X(TButton, Button2) X(TButton, Button3) X(TButton, Button4) X(TButton, Button5)        \
  X(TButton, Button6) X(TButton, Button8) X(TButton, Button9) X(TButton, Button10) X(TButton, Button11)      \
  X(TTimer, Timer1) X(TTimer, Timer2) X(TTimer, Timer3)
