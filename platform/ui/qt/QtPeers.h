#pragma once

#include <QSize>
#include <vector>

#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The Qt widgets behind the class library's controls, for the Qt peer's own tests and
// benchmarks. The program itself never needs them.
namespace platform::qt {

// A Linux window manager's frame is unknown before the window is shown and differs from one
// desktop to the next, so a form's outer size is its client size plus this fixed frame on
// every desktop: the window shows exactly the designed client area everywhere.
inline constexpr QSize frameSize{8, 27};

QWidget* windowOf(const TForm& form);
QLineEdit* lineEditOf(const TEdit& edit);
QGroupBox* groupBoxOf(const TRadioGroup& group);
std::vector<QRadioButton*> buttonsOf(const TRadioGroup& group);
QPushButton* pushButtonOf(const TButton& button);

}  // namespace platform::qt
