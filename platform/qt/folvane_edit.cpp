// The edit control: inner editor creation, limits, margins, automatic selection and changes.
#include "platform/qt/folvane_edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <limits>

#include "platform/canvas.h"
#include "platform/qt/folvane_paint_box.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// QLineEdit keeps 2 pixels of its own beside the text margins.
constexpr int kLineEditInnerMargin = 2;
// Pixels between the editor's left edge and the text, for both editor kinds. The single-line
// editor is given this value minus its own 2 pixels, so both kinds start the text 4 pixels in.
constexpr int kLeftMargin = 4;

// Passes each focus gain to the owner after QLineEdit has handled it, so the owner's selection
// rule acts on the state Qt leaves behind.
class FolvaneLineEdit : public QLineEdit {
 public:
  explicit FolvaneLineEdit(TFolvaneEdit* owner) : QLineEdit(owner), owner_(owner) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    owner_->EditorFocused(event->reason());
  }

 private:
  TFolvaneEdit* owner_;
};

// Length as the original platform counts it: a line end is two characters.
int WindowsLength(const QString& text) {
  // Example: "a\nb" has 3 characters and one line end, so it counts as 4, matching the "\r\n" form
  // that Text() returns.
  return static_cast<int>(text.size() + text.count('\n'));
}

class FolvanePlainEdit : public QPlainTextEdit {
 public:
  explicit FolvanePlainEdit(TFolvaneEdit* owner) : QPlainTextEdit(owner), owner_(owner) {}
  void ApplyMargins() { setViewportMargins(kLeftMargin, 0, 0, 0); }

 protected:
  // How many more characters, counted the Windows way, still fit. The selection counts as free
  // because typing or pasting replaces it. Example: limit 10, text "abc\ndef" (8) and 2 characters
  // selected give 10 - 8 + 2 = 4. With no limit the result is int max.
  int Room() const {
    int limit = owner_->MaxLength();
    if (limit <= 0) return std::numeric_limits<int>::max();
    // selectedText marks paragraph breaks with U+2029, so they are turned into '\n' first to be
    // counted as two.
    int selected = WindowsLength(textCursor().selectedText().replace(QChar(0x2029), '\n'));
    return limit - WindowsLength(toPlainText()) + selected;
  }
  // Typing beyond the limit is refused, as the original edit control does.
  void keyPressEvent(QKeyEvent* event) override {
    QString text = event->text();
    bool newline = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return or Enter inserts one '\n', which counts as two characters.
    int needed = newline ? 2 : WindowsLength(text);
    // Only printable text and newlines are checked. Keys with empty or control text, such as
    // arrows, Backspace and shortcuts, still pass when the editor is full.
    if ((newline || (!text.isEmpty() && text.at(0).isPrint())) && needed > Room()) return;
    QPlainTextEdit::keyPressEvent(event);
  }
  // Pasted or dropped text is cut from its end, one character per pass, until it fits in the room.
  // If nothing fits, nothing is inserted.
  void insertFromMimeData(const QMimeData* source) override {
    QString text = source->text();
    int room = Room();
    while (!text.isEmpty() && WindowsLength(text) > room) text.chop(1);
    if (!text.isEmpty()) insertPlainText(text);
  }
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    owner_->EditorFocused(event->reason());
  }

 private:
  TFolvaneEdit* owner_;
};

// Resolves the colour through the paint box's shared palette, so palette-based colours match those
// of the drawing controls.
QColor ToQColor(ColorRef c) {
  return QColor::fromRgb(ToArgb(ColorRefToRgb(c, TFolvanePaintBox::GlobalPalette())));
}

}  // namespace

TFolvaneEdit::TFolvaneEdit(QWidget* parent) : QWidget(parent) {
  resize(121, 25);
  // Click focus here and on the inner editor keeps the control out of the Tab order.
  setFocusPolicy(Qt::ClickFocus);
  Recreate();
}

// Builds a fresh inner editor and carries the current text over. When switching to single-line,
// each '\n' becomes a space. After building, the editor gets the control's geometry, length limit
// and look again.
void TFolvaneEdit::Recreate() {
  QString text;
  if (line_) text = line_->text();
  if (plain_) text = plain_->toPlainText();
  if (!multiLine_) text.replace('\n', ' ');
  delete editor_;
  line_ = nullptr;
  plain_ = nullptr;
  // setText and setPlainText emit textChanged; creating_ keeps that from reaching OnChange, so
  // recreating the editor alone reports no change.
  creating_ = true;
  if (multiLine_) {
    auto* plain = new FolvanePlainEdit(this);
    plain_ = plain;
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->document()->setDocumentMargin(0);
    plain->ApplyMargins();
    plain_->setPlainText(text);
    QObject::connect(plain_, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    editor_ = plain_;
  } else {
    line_ = new FolvaneLineEdit(this);
    line_->setFrame(false);
    line_->setTextMargins(kLeftMargin - kLineEditInnerMargin, 0, 0, 0);
    line_->setText(text);
    QObject::connect(line_, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    editor_ = line_;
  }
  editor_->setFocusPolicy(Qt::ClickFocus);
  // Focusing the control hands the focus on to the inner editor.
  setFocusProxy(editor_);
  editor_->setGeometry(rect());
  // Gives a new line editor the stored limit; the plain editor enforces the limit through Room
  // instead.
  SetMaxLength(maxLength_);
  ApplyLook();
  editor_->show();
  creating_ = false;
}

// Base and Window both take the background colour, so the editor is filled whichever role the
// style paints. The font is set only once SetFont has been called; until then the editor keeps its
// inherited font.
void TFolvaneEdit::ApplyLook() {
  if (!editor_) return;
  if (fontSet_) editor_->setFont(Canvas::ToQFont(font_));
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Base, ToQColor(color_));
  palette.setColor(QPalette::Window, ToQColor(color_));
  palette.setColor(QPalette::Text, ToQColor(textColor_));
  editor_->setPalette(palette);
  editor_->setAutoFillBackground(true);
  // The margins are set again after every font change.
  if (line_) line_->setTextMargins(kLeftMargin - kLineEditInnerMargin, 0, 0, 0);
  if (plain_) static_cast<FolvanePlainEdit*>(plain_)->ApplyMargins();
}

void TFolvaneEdit::TextChanged() {
  if (creating_) return;
  if (OnChange) OnChange(*this);
}

// A negative length becomes 0. On the line editor, 0 maps to int max, meaning no limit.
void TFolvaneEdit::SetMaxLength(int length) {
  maxLength_ = std::max(0, length);
  if (line_) line_->setMaxLength(maxLength_ == 0 ? std::numeric_limits<int>::max() : maxLength_);
}

void TFolvaneEdit::SetHideSelection(bool on) {
  if (on == hideSelection_) return;
  hideSelection_ = on;
  Recreate();
}

void TFolvaneEdit::SetMultiLine(bool on) {
  if (on == multiLine_) return;
  multiLine_ = on;
  Recreate();
}

bool TFolvaneEdit::Modified() const {
  if (line_) return line_->isModified();
  if (plain_) return plain_->document()->isModified();
  return false;
}

void TFolvaneEdit::SetModified(bool modified) {
  if (line_) line_->setModified(modified);
  if (plain_) plain_->document()->setModified(modified);
}

// Multi-line line ends become "\r\n" before the conversion to Windows-1252, so "a\nb" comes back
// as "a\r\nb".
std::string TFolvaneEdit::Text() const {
  QString text = line_ ? line_->text() : plain_ ? plain_->toPlainText() : QString();
  if (plain_) text.replace('\n', QStringLiteral("\r\n"));
  return Utf8ToCp1252(text.toStdString());
}

// "\r\n" collapses to Qt's '\n'. The resulting textChanged reaches OnChange, because creating_ is
// false here.
void TFolvaneEdit::SetText(std::string_view cp1252) {
  QString text = QString::fromStdString(Cp1252ToUtf8(cp1252));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (line_) line_->setText(text);
  if (plain_) plain_->setPlainText(text);
}

void TFolvaneEdit::SelectAll() {
  if (line_) line_->selectAll();
  if (plain_) plain_->selectAll();
}

// With no selection, the line editor reports a start of -1, so the cursor position is returned
// with length 0. Lengths count Qt characters, so a line end counts as one.
std::pair<int, int> TFolvaneEdit::Selection() const {
  if (line_)
    return {line_->selectionStart() < 0 ? line_->cursorPosition() : line_->selectionStart(),
            static_cast<int>(line_->selectedText().size())};
  if (plain_) {
    QTextCursor c = plain_->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
  }
  return {0, 0};
}

void TFolvaneEdit::SetFont(const FontSpec& font) {
  font_ = font;
  fontSet_ = true;
  ApplyLook();
}

void TFolvaneEdit::SetColor(ColorRef background) {
  color_ = background;
  ApplyLook();
}

void TFolvaneEdit::SetTextColor(ColorRef color) {
  textColor_ = color;
  ApplyLook();
}

// Applies only to the single-line editor. With AutoSelect on, focus selects everything unless the
// left button is held, so a click can still place the caret or drag a selection. With AutoSelect
// off, focus that does not come from the mouse clears any selection Qt made.
void TFolvaneEdit::EditorFocused(Qt::FocusReason reason) {
  if (multiLine_ || !line_) return;
  if (autoSelect_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
    line_->selectAll();
  else if (!autoSelect_ && reason != Qt::MouseFocusReason)
    line_->deselect();
}

// Keeps the inner editor covering the whole control.
void TFolvaneEdit::resizeEvent(QResizeEvent* event) {
  if (editor_) editor_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

}  // namespace folvane
