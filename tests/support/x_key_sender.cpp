/*
 * Sends key strokes to an X server through XTest so that the server, not the caller, times them.
 * The constructor opens a connection and checks for XTest, and any failure is recorded for
 * isReady. send turns the strokes' times into delays between requests, then hands them to a thread
 * that issues every request on that connection and sets m_done once XSync returns. send and the
 * destructor both join any earlier thread first, so only one thread ever uses the connection.
 */
#include "x_key_sender.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XKeySender::Display {
    ::Display* x = nullptr;
};

XKeySender::XKeySender(const QByteArray& display) : m_display(std::make_unique<Display>()) {
    m_display->x = XOpenDisplay(display.constData());
    // With no connection, isReady stays false and every later call on it must be avoided.
    if (!m_display->x) {
        m_failure = QStringLiteral("no X display");
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display->x, &event, &error, &major, &minor)) {
        m_failure = QStringLiteral("the X server has no XTest");
    }
}

XKeySender::~XKeySender() {
    // The thread may still be using the connection, so it must finish before the connection is
    // closed.
    join();
    if (m_display->x) {
        XCloseDisplay(m_display->x);
    }
}

bool XKeySender::isReady() const {
    return m_display->x && m_failure.isEmpty();
}

unsigned XKeySender::keycodeOf(const KeyTiming::Stroke& stroke) const {
    KeySym sym = NoSymbol;
    switch (stroke.key) {
        case Qt::Key_Return:
            sym = XK_Return;
            break;
        case Qt::Key_Enter:
            sym = XK_KP_Enter;
            break;
        case Qt::Key_Shift:
            sym = XK_Shift_L;
            break;
        case Qt::Key_Backspace:
            sym = XK_BackSpace;
            break;
        case Qt::Key_Tab:
            sym = XK_Tab;
            break;
        default: {
            const QChar c = stroke.text.isEmpty() ? QChar() : stroke.text[0].toLower();
            if (c.isDigit()) {
                // Digit keysyms run in order: '7' gives XK_0 + 7, which is XK_7.
                sym = XK_0 + (c.unicode() - '0');
            } else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                sym = XK_a + (c.unicode() - 'a');  // a capital: Shift is its own stroke
            } else if (c == QLatin1Char('-')) {
                sym = XK_minus;
            } else if (c == QLatin1Char(' ')) {
                sym = XK_space;
            }
        }
    }
    // Zero means the stroke has no keysym here or the server's keymap has no key for it.
    return sym == NoSymbol ? 0 : XKeysymToKeycode(m_display->x, sym);
}

void XKeySender::send(const KeyTiming::Strokes& strokes, int lead) {
    join();
    struct Request {
        unsigned keycode;
        bool press;
        unsigned long delay;
    };
    QList<Request> requests;
    quint64 last = strokes.isEmpty() ? 0 : strokes.first().time;
    for (const KeyTiming::Stroke& s : strokes) {
        const unsigned keycode = keycodeOf(s);
        Q_ASSERT_X(keycode != 0, "XKeySender", "a key the server's keymap lacks");
        // Example: with lead 50 and strokes at 100, 130 and 180, the delays are 50, 30 and 50.
        const quint64 gap = requests.isEmpty() ? quint64(lead) : s.time - last;
        requests.push_back({keycode, s.press, static_cast<unsigned long>(gap)});
        last = s.time;
    }
    m_done = false;
    // The requests are copied into the thread, but the connection is shared, so nothing else may
    // use it until join.
    m_thread = std::thread([this, requests] {
        for (const Request& r : requests) {
            // The server holds this request back `delay` ms after it took the one before.
            XTestFakeKeyEvent(m_display->x, r.keycode, r.press ? True : False, r.delay);
        }
        XSync(m_display->x, False);  // answered once the server has made every key
        m_done = true;
    });
}

void XKeySender::join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
