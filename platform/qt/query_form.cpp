/*
 * Builds the program's message dialog. Helpers convert Windows-1252 text, make the Arial font and
 * the frame flags, measure text and centre windows. ComputeQueryLayout places the icon, the
 * message and the button row from measured sizes alone. The TQueryForm constructor creates the
 * labels and buttons, measures the message and the widest caption, then applies the layout and a
 * fixed size. Each button ends the dialog with its number counted from 1, which RunQueryDialog
 * returns from exec.
 */
#include "platform/qt/query_form.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "platform/qt/dialog_icons.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
// Pixel offsets in client coordinates; the message column starts right of the icon at kPromptLeft.
constexpr int kImageLeft = 12, kImageTop = 16;
constexpr int kPromptLeft = 52, kPromptTop = 14;
constexpr int kMargin = 12;
constexpr int kButtonGap = 8, kButtonHeight = 28, kButtonPadding = 16, kMinButtonWidth = 45;
constexpr int kButtonsBelowText = 24;
constexpr int kHeightBelowButtons = 68;  // from the text's bottom: gap, buttons, margin
constexpr int kHeightWithoutButtons = 16;
}  // namespace

QString ToQString(const std::string& cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QFont DialogFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

Qt::WindowFlags DialogWindowFlags(bool stayOnTop) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

QSize MeasureText(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  // An empty text still takes one line, as a label of one line does.
  if (text.isEmpty()) return QSize(0, metrics.height());
  return metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).size();
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // Uses the full screen geometry and the window's current size, so the size must be final before
  // this call.
  window.move(area.left() + area.width() / 2 - window.width() / 2,
              area.top() + area.height() / 2 - window.height() / 2);
}

QueryLayout ComputeQueryLayout(QSize promptSize, int buttonCount, int widestCaption) {
  // Out-of-range counts are clamped; a negative count places no buttons.
  buttonCount = std::clamp(buttonCount, 0, kMaxQueryButtons);
  QueryLayout layout;
  layout.image = QRect(kImageLeft, kImageTop, kDialogIconSize, kDialogIconSize);
  layout.prompt = QRect(QPoint(kPromptLeft, kPromptTop), promptSize);

  // Centre the shorter of icon and message against the other.
  if (layout.prompt.height() < layout.image.height()) {
    // A message shorter than the icon is moved so its middle meets the icon's middle.
    layout.prompt.moveTop(layout.image.top() + layout.image.height() / 2 -
                          layout.prompt.height() / 2);
  } else {
    // For a message 60 high, the icon's top becomes 30 + 16 minus half the icon size.
    layout.image.moveTop(layout.prompt.height() / 2 - layout.image.height() / 2 + kImageTop);
  }
  // QRect::bottom() is the last pixel row; the edge below it is top + height.
  const int bottom = std::max(layout.image.top() + layout.image.height(),
                              layout.prompt.top() + layout.prompt.height());

  int rowWidth = 0;
  // Without buttons, the client ends 16 pixels below the taller of icon and message.
  int clientHeight = bottom + kHeightWithoutButtons;
  if (buttonCount > 0) {
    // Every button gets the same width. A widest caption of 50 gives 66, while one of 20 gives 36,
    // which is raised to 45.
    const int width = std::max(widestCaption + kButtonPadding, kMinButtonWidth);
    for (int i = 0; i < buttonCount; ++i) {
      layout.buttons.emplace_back(kMargin + i * (width + kButtonGap), bottom + kButtonsBelowText,
                                  width, kButtonHeight);
    }
    // The trailing gap is counted too. Two buttons 66 wide make 12 + 2 × (66 + 8) + 12 = 172.
    rowWidth = kMargin + buttonCount * (width + kButtonGap) + kMargin;
    clientHeight = bottom + kHeightBelowButtons;
  }

  const int promptRight = layout.prompt.left() + layout.prompt.width();
  const int clientWidth = std::max(rowWidth, promptRight + kMargin);
  // The narrower of the message block and the button row is centred in the wider. With a row of
  // 172 and a message ending at 100, the icon and message shift by (172 − 112) / 2 = 30.
  if (promptRight + kMargin < clientWidth) {
    const int shift = (clientWidth - (promptRight + kMargin)) / 2;
    layout.image.translate(shift, 0);
    layout.prompt.translate(shift, 0);
  } else if (buttonCount > 0 && rowWidth < clientWidth) {
    const int shift = (clientWidth - rowWidth) / 2;
    // Here the message block is wider, so the row of buttons is centred under it.
    for (QRect& button : layout.buttons) button.translate(shift, 0);
  }
  layout.client = QSize(clientWidth, clientHeight);
  return layout;
}

TQueryForm::TQueryForm(const std::string& title, const std::string& message,
                       const std::vector<std::string>& captions, bool stayOnTop, QWidget* parent)
    : QDialog(parent, DialogWindowFlags(stayOnTop)) {
  setWindowTitle(ToQString(title));
  setFont(DialogFont(12, false));
  resize(242, 162);

  image_ = new QLabel(this);
  image_->setAttribute(Qt::WA_TranslucentBackground);
  prompt_ = new QLabel(this);
  prompt_->setFont(DialogFont(13, true));
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Each '|' in the message starts a new line.
  prompt_->setText(ToQString(message).replace(QLatin1Char('|'), QLatin1Char('\n')));

  const QFontMetrics metrics(font());
  int widest = 0;
  // Captions beyond kMaxQueryButtons get no button.
  const size_t count = std::min(captions.size(), static_cast<size_t>(kMaxQueryButtons));
  for (size_t i = 0; i < count; ++i) {
    // '&' marks the caption's mnemonic, as on the platform the dialog comes from.
    auto* button = new QPushButton(ToQString(captions[i]), this);
    const int number = static_cast<int>(i) + 1;
    // done makes exec return this number. Closing by the close box rejects, which returns 0.
    connect(button, &QPushButton::clicked, this, [this, number] { done(number); });
    widest = std::max(widest, metrics.horizontalAdvance(button->text()));
    buttons_.push_back(button);
  }

  question_ = buttons_.size() > 1;
  image_->setPixmap(question_ ? QuestionIcon() : AlertIcon());

  layout_ =
      ComputeQueryLayout(MeasureText(prompt_->font(), prompt_->text()), ButtonCount(), widest);
  image_->setGeometry(layout_.image);
  prompt_->setGeometry(layout_.prompt);
  // buttons_ and layout_.buttons use the same capped count, so the indexes match.
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setGeometry(layout_.buttons[i]);
  setFixedSize(layout_.client);
  CentreOnScreen(*this);
  // The focused first button is the one Enter presses.
  if (!buttons_.empty()) buttons_.front()->setFocus();
}

QPushButton* TQueryForm::Button(int number) const {
  // Numbers out of range, including 0, give nullptr.
  if (number < 1 || number > ButtonCount()) return nullptr;
  return buttons_[number - 1];
}

QString TQueryForm::PromptText() const {
  return prompt_->text();
}

int RunQueryDialog(const std::string& title, const std::string& message, const std::string& buttons,
                   bool stayOnTop) {
  // The single captions text is split into one caption per button.
  TQueryForm form(title, message, SplitButtonCaptions(buttons), stayOnTop);
  return form.exec();
}

}  // namespace folvane
