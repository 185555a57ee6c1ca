/*
 * Builds a screen's title bar as one horizontal row: a 48-pixel leading slot (a back arrow or an
 * empty spacer), a stretching plain-text title, a balancing spacer, and then any actions. The back
 * arrow emits backRequested, and the bar answers that signal by asking the Navigator holding it to
 * go back, or to remove its screen. paintEvent fills the whole bar with the theme's primary
 * colour.
 */
#include "widgets/app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "widgets/count_badge.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"
#include "widgets/theme.h"

AppBar::AppBar(const QString& title, Leading leading, bool centred, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(56);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 0, 8, 0);
    m_row->setSpacing(4);

    if (leading == Leading::Back) {
        m_back = new QToolButton;
        m_back->setText(QStringLiteral("\u2190"));
        m_back->setAccessibleName(QStringLiteral("Kembali"));
        m_back->setToolTip(QStringLiteral("Kembali"));
        m_back->setAutoRaise(true);
        m_back->setFixedSize(48, 48);
        QFont arrow = m_back->font();
        arrow.setPixelSize(24);
        m_back->setFont(arrow);
        PaintedLook::bare(m_back, Qt::white);
        connect(m_back, &QToolButton::clicked, this, &AppBar::backRequested);
        // This handler is tied to the signal rather than to the click, so any emit of
        // backRequested triggers it. Being connected first, it runs before handlers connected
        // later.
        connect(this, &AppBar::backRequested, this, [this] {
            Navigator* nav = Navigator::of(this);
            QWidget* entry = nav ? nav->entryOf(this) : nullptr;
            if (!entry) {
                return;
            }
            // On top it is the window's back action: a screen standing alone stays.
            if (entry == nav->top()) {
                nav->back();
            } else {
                nav->leave(entry);
            }
        });
        m_leading = m_back;
    } else {
        // An empty 48 by 48 placeholder keeps the title where it would sit beside an arrow.
        m_leading = new QWidget;
        m_leading->setFixedSize(48, 48);
    }
    m_row->addWidget(m_leading);

    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    PaintedLook::text(m_title, Qt::white, 20, QFont::Medium);
    m_row->addWidget(m_title, 1);
    // Balances the leading control so a centred title sits in the middle.
    auto* balance = new QWidget;
    balance->setObjectName(QStringLiteral("appBarBalance"));
    // A centred title gets a 48-pixel balance that matches the leading slot; a left-aligned one
    // gets none.
    balance->setFixedSize(centred ? 48 : 0, 48);
    m_row->addWidget(balance);
}

void AppBar::setTitle(const QString& title) {
    m_title->setText(title);
    Q_EMIT titleChanged(title);
}
QString AppBar::title() const {
    return m_title->text();
}

void AppBar::addAction(QWidget* action) {
    // Adding an action shrinks the balance to zero, so a centred title is then centred between the
    // leading slot and the actions rather than in the whole bar.
    if (auto* balance = findChild<QWidget*>(QStringLiteral("appBarBalance"))) {
        balance->setFixedWidth(0);
    }
    m_row->addWidget(action);
}

QToolButton* AppBar::iconButton(Icons::Icon icon, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(icon, Qt::white, 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    PaintedLook::bare(button);
    return button;
}

// `badge` must point to writable storage, because it is always written with the new BadgedIcon
// built on the button.
QToolButton* AppBar::badgedIconButton(Icons::Icon icon, const QString& name, BadgedIcon** badge) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    PaintedLook::bare(button);
    *badge = new BadgedIcon(icon, Qt::white, 40, 20, button);
    return button;
}

void AppBar::setLeading(QWidget* control) {
    // The layout hands the old widget's item back to us.
    delete m_row->replaceWidget(m_leading, control);
    // The old widget is deleted later, not at once. Clearing m_back makes backButton return null
    // from then on, even though the backRequested handler stays connected.
    m_leading->deleteLater();
    m_leading = control;
    m_back = nullptr;
}

void AppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Theme::primary());
}
