#include "widgets/snackbar.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "platform/delay.h"
#include "widgets/navigator.h"

namespace {

const char* const kName = "snackbar";

class SnackbarLabel : public QLabel {
public:
    SnackbarLabel(Navigator* host, const QString& text, const QColor& background, int durationMs)
        : QLabel(host), m_color(background) {
        setObjectName(QLatin1String(kName));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setText(text);
        setMargin(14);
        QFont f = font();
        f.setPixelSize(14);
        setFont(f);
        setStyleSheet(QStringLiteral("color: white; background: %1;").arg(background.name()));
        place();
        show();
        raise();
        // Stays above screens and overlays pushed while it shows.
        connect(host, &Navigator::stackChanged, this, [this] { raise(); });
        QTimer::singleShot(Delay::scaledMs(durationMs), this, [this] { deleteLater(); });
    }
    QColor color() const { return m_color; }
    void place() {
        auto* host = parentWidget();
        const int h = heightForWidth(host->width());
        setGeometry(0, host->height() - h, host->width(), h);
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
    if (SnackbarLabel* old = current(context)) {
        old->hide();
        old->deleteLater();
    }
    new SnackbarLabel(nav, text, background, durationMs);
}

void Snackbar::plain(const QWidget* context, const QString& text) {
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
