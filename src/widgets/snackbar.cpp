/*
 * Shows at most one visible message label per navigator, as a direct child named kName, placed
 * across the bottom above any registered controls that are showing. A new message hides and
 * deletes the one showing, and each label deletes itself after its duration. An observer, if one
 * is set, is told of each message. The kept-clear list is shared by every navigator and is pruned
 * of destroyed widgets whenever a label is placed.
 */
#include "widgets/snackbar.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "platform/delay.h"
#include "widgets/navigator.h"
#include "widgets/painted_look.h"

namespace {

// current() looks up labels by this object name among the navigator's direct children.
const char* const kName = "snackbar";

Snackbar::Observer& observer() {
    static Snackbar::Observer o;
    return o;
}

QList<QPointer<QWidget>>& keptClear() {
    static QList<QPointer<QWidget>> controls;
    return controls;
}

class SnackbarLabel : public QLabel {
public:
    SnackbarLabel(Navigator* host, const QString& text, const QColor& background, int durationMs)
        : QLabel(host), m_color(background) {
        setObjectName(QLatin1String(kName));
        // Plain text, so a message is never read as markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setText(text);
        setMargin(14);
        QFont f = font();
        f.setPixelSize(14);
        setFont(f);
        PaintedLook::text(this, Qt::white, 14);
        PaintedLook::background(this, background);
        place();
        show();
        raise();
        // Stays above screens and overlays pushed while it shows, and above the
        // controls it keeps clear of on whichever screen is on top.
        connect(host, &Navigator::stackChanged, this, [this] {
            place();
            raise();
        });
        // The host's resize, move, show and hide reach eventFilter, which places the label again.
        host->installEventFilter(this);
        // With the label as context, the timer does nothing if the label has already been deleted.
        QTimer::singleShot(Delay::scaledMs(durationMs), this, [this] { deleteLater(); });
    }
    QColor color() const { return m_color; }
    void place() {
        auto* host = parentWidget();
        int bottom = host->height();
        // Drops controls that have been destroyed, through their null QPointer.
        keptClear().removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
        for (QWidget* control : std::as_const(keptClear())) {
            // Follows the control as its screen lays it (or a box holding it) out,
            // shows or hides it.
            for (QWidget* w = control; w && w != host; w = w->parentWidget()) {
                w->installEventFilter(this);
            }
            if (control->isVisible() && host->isAncestorOf(control)) {
                const QRect r(control->mapTo(host, QPoint(0, 0)), control->size());
                // A bar across the window is met edge to edge; a floating button keeps a gap.
                const int gap = r.width() >= host->width() / 2 ? 0 : 8;
                bottom = qMin(bottom, r.top() - gap);
            }
        }
        bottom = qMax(bottom, 0);
        const int h = heightForWidth(host->width());
        // On a 600-high window, with a bar whose top is at 540 and a label 48 high, the label goes
        // at y 492. If nothing is visible, it sits at the window's foot.
        setGeometry(0, qMax(0, bottom - h), host->width(), h);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            default:
                break;
        }
        return QLabel::eventFilter(watched, event);
    }

private:
    QColor m_color;
};

SnackbarLabel* current(const QWidget* context) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        return nullptr;
    }
    for (auto* s :
         nav->findChildren<SnackbarLabel*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) {
        // Skips labels already hidden and waiting for deletion, so only the one showing counts.
        if (!s->isHidden()) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace

void Snackbar::show(const QWidget* context, const QString& text, const QColor& background,
                    int durationMs) {
    Navigator* nav = Navigator::of(context);
    if (!nav) {
        return;
    }
    // A screen taken off the stack lives on until its deletion runs: a reply
    // it still receives meanwhile has nobody to tell.
    if (context && context != nav && nav->isAncestorOf(context) && !nav->entryOf(context)) {
        return;
    }
    if (SnackbarLabel* old = current(context)) {
        // Hidden at once, because deleteLater only runs later and current() must not find this
        // label meanwhile.
        old->hide();
        old->deleteLater();
    }
    new SnackbarLabel(nav, text, background, durationMs);
    if (observer()) {
        observer()({text, background, durationMs});
    }
}

void Snackbar::setObserver(Observer o) {
    observer() = std::move(o);
}

void Snackbar::keepClear(QWidget* control) {
    keptClear().append(control);
}

void Snackbar::plain(const QWidget* context, const QString& text) {
    // The default duration from the header applies.
    show(context, text, QColor(0x32, 0x32, 0x32));
}

QString Snackbar::currentText(const QWidget* context) {
    SnackbarLabel* s = current(context);
    return s ? s->text() : QString();
}

QColor Snackbar::currentColor(const QWidget* context) {
    SnackbarLabel* s = current(context);
    return s ? s->color() : QColor();
}
