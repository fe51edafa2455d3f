// The hidden print window of a run: the caption "印刷", the label
// "印刷中・・・" and the report control, whose printers tell their notices
// in the print failure's box. It lives from the begin step to the end step
// and is never shown.
#pragma once

#include <QWidget>

#include "report_control/ReportControl.h"

namespace ostrand {

class PrintWindow : public QWidget {
  public:
    PrintWindow();
    report_control::ReportControl& control() { return objWRMain_; }

  private:
    report_control::ReportControl objWRMain_;
};

}  // namespace ostrand
