// The program's message dialog: a message, an icon and freely labelled buttons. Scripts, the
// exit question and every error of the player show their messages through it.
#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include "platform/button_captions.h"

class QLabel;
class QPushButton;

namespace folvane {

// Pieces shared with the program's other dialogs.
QString ToQString(const std::string& cp1252);
QFont DialogFont(int pixelSize, bool bold);  // Arial of the given pixel height
// A fixed dialog frame with a close box only, on top of other windows when stayOnTop.
Qt::WindowFlags DialogWindowFlags(bool stayOnTop);
// The size of a plain text of one or more lines as a label draws it.
QSize MeasureText(const QFont& font, const QString& text);
void CentreOnScreen(QWidget& window);

// Where the dialog's parts go, in client coordinates.
struct QueryLayout {
  QRect image;
  QRect prompt;
  std::vector<QRect> buttons;
  QSize client;
};

// Lays the dialog out from the size of the message as drawn, the number of buttons (at most
// kMaxQueryButtons are placed) and the width of the widest caption in the dialog's font.
QueryLayout ComputeQueryLayout(QSize promptSize, int buttonCount, int widestCaption);

class TQueryForm : public QDialog {
  Q_OBJECT

 public:
  // Texts are Windows-1252. The dialog is laid out and centred on the screen, not yet shown.
  TQueryForm(const std::string& title, const std::string& message,
             const std::vector<std::string>& captions, bool stayOnTop, QWidget* parent = nullptr);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QPushButton* Button(int number) const;  // from 1
  const QueryLayout& Layout() const { return layout_; }
  bool ShowsQuestionIcon() const { return question_; }
  QString PromptText() const;

 private:
  QLabel* image_ = nullptr;
  QLabel* prompt_ = nullptr;
  std::vector<QPushButton*> buttons_;
  QueryLayout layout_;
  bool question_ = false;
};

// Shows the dialog modally and returns the number (from 1) of the button pressed, 0 when it was
// closed otherwise.
int RunQueryDialog(const std::string& title, const std::string& message, const std::string& buttons,
                   bool stayOnTop);

}  // namespace folvane
