/*
 * Builds and runs the modal alert. The constructor lays out a hand-placed white card holding a
 * drawn badge for the kind, the title, a scrolling text and a row of buttons. It also records
 * which button cancels, which is main, which is the only one and which opens focused. showEvent
 * slides the card up on the first show and sets the focus. After that, resizes and the card's
 * layout requests (seen through an event filter) place the card again from cardGeometry,
 * retargeting the slide while it still runs. Arrow and page keys scroll the text, and handleBack
 * clicks the cancelling button or the only button.
 */
#include "widgets/alert_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "widgets/buttons.h"
#include "widgets/form.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

namespace {

// Badge width and height in pixels. paintEvent insets the circle by 3 on each side, so the disc is
// 58 across.
constexpr int kIconSize = 64;

// The round badge of the alert's kind, drawn rather than loaded.
class KindIcon : public QWidget {
public:
    explicit KindIcon(AlertDialog::Kind kind) : m_kind(kind) {
        setFixedSize(kIconSize, kIconSize);
        setAccessibleName(kind == AlertDialog::Kind::Error     ? QStringLiteral("error")
                          : kind == AlertDialog::Kind::Warning ? QStringLiteral("warning")
                                                               : QStringLiteral("info"));
    }

protected:
    // Draws a coloured disc inside a 3-pixel white ring. It then draws a white glyph scaled to the
    // disc: a cross for Error, an exclamation mark for Warning, and an upright "i" with its dot on
    // top for Info.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor color = m_kind == AlertDialog::Kind::Error     ? Theme::failure()
                       : m_kind == AlertDialog::Kind::Warning ? Theme::orange()
                                                              : Theme::blue();
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(color);
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        // For the 58-pixel disc, s is 11.6: the cross arms reach about 11.6 pixels from the centre
        // along each axis.
        const qreal s = r.width() * 0.2;
        switch (m_kind) {
            case AlertDialog::Kind::Error:
                p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
                p.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
                break;
            case AlertDialog::Kind::Warning:
                p.drawLine(c + QPointF(0, -s * 1.3), c + QPointF(0, s * 0.4));
                p.drawPoint(c + QPointF(0, s * 1.3));
                break;
            default:
                p.drawPoint(c + QPointF(0, -s * 1.3));
                p.drawLine(c + QPointF(0, -s * 0.4), c + QPointF(0, s * 1.3));
                break;
        }
    }

private:
    AlertDialog::Kind m_kind;
};

// Plain text format makes markup in a message show literally instead of being rendered; the text
// wraps and is centred.
QLabel* plainLabel(const QString& text, int pixelSize, QFont::Weight weight) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    PaintedLook::text(label, Qt::black, pixelSize, weight);
    return label;
}

// The alert's text. A long one (the terms and conditions) scrolls inside the
// card, which never grows past the window.
class TextScroll : public QScrollArea {
public:
    explicit TextScroll(QLabel* label) : m_label(label) {
        setWidget(label);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // No invisible stop in the Tab order: the alert scrolls its text by the
        // arrow and page keys instead (see AlertDialog::keyPressEvent).
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Height-for-width is passed through to the wrapped label, so the card's layout gets the
    // text's real height at the card's width. The area only starts to scroll once cardGeometry
    // caps the card at the window height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_label->heightForWidth(width); }
    QSize sizeHint() const override { return m_label->sizeHint(); }
    // At its smallest the area still shows the whole text when it is under 48 pixels high, and 48
    // pixels of it otherwise.
    QSize minimumSizeHint() const override {
        return QSize(0, qMin(m_label->sizeHint().height(), 48));
    }

private:
    QLabel* m_label;
};

// The labels of the buttons that leave an alert without taking its step.
bool isCancelling(const QString& label) {
    // Matches whole labels exactly and case-sensitively: "batal" or "Batal " does not count as
    // cancelling.
    static const QStringList labels = {QStringLiteral("Batal"), QStringLiteral("BATAL"),
                                       QStringLiteral("NANTI"), QStringLiteral("TUTUP"),
                                       QStringLiteral("Tutup"), QStringLiteral("Kembali")};
    return labels.contains(label);
}

}  // namespace

AlertDialog::Button AlertDialog::Button::closing(QString label, QColor color,
                                                 std::function<void()> then) {
    // The alert closes before `then` runs; an empty `then` only closes it.
    return {std::move(label), color, [then = std::move(then)](AlertDialog* alert) {
                alert->close();
                if (then) {
                    then();
                }
            }};
}

AlertDialog::Button AlertDialog::Button::keeping(QString label, QColor color,
                                                 std::function<void()> action) {
    // The alert pointer is ignored, and an empty action makes the button do nothing.
    return {std::move(label), color, [action = std::move(action)](AlertDialog*) {
                if (action) {
                    action();
                }
            }};
}

AlertDialog::AlertDialog(Kind kind, QString title, QString text, QList<Button> buttons,
                         Default focus)
    : m_kind(kind), m_title(std::move(title)), m_text(std::move(text)) {
    setObjectName(QStringLiteral("alertDialog"));
    m_card = new RoundedFrame(8, this);
    m_card->setObjectName(QStringLiteral("alertCard"));
    QPalette cardPalette = m_card->palette();
    cardPalette.setColor(QPalette::Window, Qt::white);
    m_card->setPalette(cardPalette);
    // The card is placed by hand, so a message appearing in its form would be
    // squeezed into the card's old height: it is placed again whenever its
    // layout changes.
    m_card->installEventFilter(this);

    auto* column = new QVBoxLayout(m_card);
    // The top margin is 12 when a badge is shown and 20 when there is none.
    column->setContentsMargins(20, kind == Kind::None ? 20 : 12, 20, 20);
    column->setSpacing(10);
    if (kind != Kind::None) {
        column->addWidget(new KindIcon(kind), 0, Qt::AlignHCenter);
    }
    auto* titleLabel = plainLabel(m_title, 20, QFont::Medium);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    column->addWidget(titleLabel);
    m_textLabel = plainLabel(m_text, 15, QFont::Normal);
    m_textLabel->setObjectName(QStringLiteral("alertText"));
    m_textScroll = new TextScroll(m_textLabel);
    column->addWidget(m_textScroll);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    column->addSpacing(6);
    column->addLayout(row);
    // For example, with "Batal" and "Hapus", the cancel button is Batal, main is Hapus and the
    // default starts as Batal. With "OK" alone, OK is the only, main and default button. With
    // "TUTUP" and "Batal", cancel is TUTUP and there is no main button.
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.label);
        button->setMinimumHeight(44);
        // Enter and Space press the focused button.
        Buttons::styleFilled(button, b.color.isValid() ? b.color : Theme::primary(), 6, 20, 6, 10);
        // A lone button is 120 pixels wide and centred between two stretches; several buttons
        // share the row equally.
        if (buttons.size() == 1) {
            m_only = button;
            button->setFixedWidth(120);
            row->addStretch();
            row->addWidget(button);
            row->addStretch();
        } else {
            row->addWidget(button, 1);
        }
        // The first cancelling button wins the cancel role, while each non-cancelling button
        // overwrites m_main, so the last one wins.
        if (isCancelling(b.label) && !m_cancel) {
            m_cancel = button;
        }
        if (!isCancelling(b.label)) {
            m_main = button;
        }
        if (!m_default) {
            m_default = button;
        }
        // The guarded pointer turns a click that arrives after the alert is deleted into a no-op;
        // otherwise the action receives the alert itself.
        QPointer<AlertDialog> self(this);
        auto action = b.onPressed;
        connect(button, &QPushButton::clicked, this, [self, action] {
            if (self && action) {
                action(self);
            }
        });
    }
    // Default::Main keeps the first button when no button is main, for instance when every label
    // cancels.
    if (focus == Default::Main && m_main) {
        m_default = m_main;
    }
    // None clears the default even when buttons exist, and showEvent then focuses the alert
    // itself.
    if (focus == Default::None) {
        m_default = nullptr;
        m_focusNone = true;
    }
}

QPushButton* AlertDialog::button(const QString& label) const {
    // Searches every push button in the card, including those in added content, and returns the
    // first one found whose text matches exactly.
    for (QPushButton* b : m_card->findChildren<QPushButton*>()) {
        if (b->text() == label) {
            return b;
        }
    }
    return nullptr;
}

void AlertDialog::setTextAlignment(Qt::Alignment alignment) {
    m_textLabel->setAlignment(alignment);
}

// These four keys scroll the text whenever they reach the alert, even though the scroll area
// itself takes no focus. Every other key goes on to Overlay.
void AlertDialog::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = m_textScroll->verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        default:
            Overlay::keyPressEvent(event);
    }
}

void AlertDialog::addContent(QWidget* content, Form* form) {
    auto* column = static_cast<QVBoxLayout*>(m_card->layout());
    // An alert without text hides its scroll area, so only the added widget stands between the
    // title and the buttons.
    if (m_text.isEmpty()) {
        m_textScroll->hide();
    }
    // Before the spacing and the row of buttons.
    column->insertWidget(column->count() - 2, content);
    if (!form) {
        return;
    }
    // Without a main button, the form gets no submit button.
    if (m_main) {
        form->setSubmit(m_main);
    }
    form->focusFirstOnShow(this);
}

// The alert is created on the heap and not deleted here. The returned pointer lets the caller
// reach it, for instance through button().
AlertDialog* AlertDialog::show(const QWidget* context, Kind kind, QString title, QString text,
                               QList<Button> buttons, Default focus) {
    auto* alert =
        new AlertDialog(kind, std::move(title), std::move(text), std::move(buttons), focus);
    alert->open(context);
    return alert;
}

void AlertDialog::handleBack() {
    // Off when the alert has setClosedByBack(false) or setHoldsUnsaved(true). Otherwise, an alert
    // with several buttons and no cancelling one stays open, since neither m_cancel nor m_only is
    // set.
    if (!isClosedByBack()) {
        return;
    }
    // As that button would: a disabled one (a step under way) refuses.
    if (QPushButton* out = m_cancel ? m_cancel : m_only) {
        out->click();
    }
}

QRect AlertDialog::cardGeometry() const {
    // For an 600 by 800 overlay, w = min(420, 540) = 420. h is the layout's height for 420, or the
    // card's size-hint height when the layout reports none, then capped at 760. The card's left
    // edge sits at 90.
    const int w = qMin(420, int(width() * 0.9));
    int h = m_card->layout()->heightForWidth(w) > 0 ? m_card->layout()->heightForWidth(w)
                                                    : m_card->sizeHint().height();
    h = qMin(h, height() - 40);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void AlertDialog::placeCard() {
    // While the slide runs, a direct setGeometry would be overwritten by its next frame, so only
    // the end value moves.
    if (m_slide && m_slide->state() == QAbstractAnimation::Running) {
        m_slide->setEndValue(cardGeometry());  // it slides to where it now belongs
        return;
    }
    m_card->setGeometry(cardGeometry());
}

bool AlertDialog::eventFilter(QObject* watched, QEvent* event) {
    // The card's layout has taken the request already (layouts see events first).
    if (watched == m_card && event->type() == QEvent::LayoutRequest && m_slidIn) {
        placeCard();
    }
    return Overlay::eventFilter(watched, event);
}

void AlertDialog::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    placeCard();
}

void AlertDialog::showEvent(QShowEvent* event) {
    // An alert with a form has given its first field the focus already.
    const bool onItsForm = m_card->isAncestorOf(QApplication::focusWidget());
    Overlay::showEvent(event);
    const QRect target = cardGeometry();
    // Later shows snap straight into place, with no slide and no change of focus.
    if (m_slidIn) {
        m_card->setGeometry(target);
        return;
    }
    // Slides in from the bottom once, the first time it shows.
    m_slidIn = true;
    m_slide = new QPropertyAnimation(m_card, "geometry", this);
    m_slide->setDuration(200);
    // The start is the target moved down by height minus top, so the card's top starts at the
    // overlay's bottom edge. For example, with height 800 and top 300, it starts 500 pixels lower.
    m_slide->setStartValue(target.translated(0, height() - target.top()));
    m_slide->setEndValue(target);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->start();
    if (onItsForm) {
        return;
    }
    // With Main or First and no buttons at all, there is no default and m_focusNone is false, so
    // the focus is left untouched.
    if (m_default) {
        m_default->setFocus(Qt::OtherFocusReason);
    } else if (m_focusNone) {
        // The alert itself: the keys stay from beneath, and no Enter presses a button.
        setFocus(Qt::OtherFocusReason);
    }
}
