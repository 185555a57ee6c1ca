#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "widgets/overlay.h"

class Form;
class QFrame;
class QLabel;
class QScrollArea;
class QPushButton;
class QPropertyAnimation;

// The modal alert: it slides in from the bottom in 200 ms and shows the icon of
// its kind, a centred title, a centred text and its buttons. It has no close
// control; a tap beside it does nothing; only its buttons act. The back action
// presses the button a person would press to get out of it: the only one, or
// of several its cancelling one ("Batal", "BATAL", "NANTI", "TUTUP", "Tutup",
// "Kembali"). An alert with a choice but no cancelling button, one without
// buttons, and one made to stay (setClosedByBack(false), setHoldsUnsaved)
// stay open. Texts are
// shown as plain text (server messages may hold markup).
class AlertDialog : public Overlay {
    Q_OBJECT
public:
    enum class Kind { None, Info, Error, Warning };

    struct Button {
        QString label;
        QColor color;
        std::function<void(AlertDialog*)> onPressed;

        // Closes the alert, then runs `then`.
        static Button closing(QString label, QColor color, std::function<void()> then = {});
        // Runs `action` and leaves the alert open (it stays beneath a pushed screen).
        static Button keeping(QString label, QColor color, std::function<void()> action);
    };

    // The button an alert opens focused on, which Enter then presses. Its main
    // one (the last that does not only cancel) is the step a person expects
    // next: "OK" of the change. An alert whose main step the person did not set
    // out to take, or cannot take back (a delete, a payment from the balance, a
    // sign-out, a reminder that came by itself), opens on its first button,
    // which leaves things as they are. One holding data saved nowhere else
    // (a debt to record) opens on none: no Enter may keep it nor drop it.
    enum class Default { Main, First, None };

    AlertDialog(Kind kind, QString title, QString text, QList<Button> buttons,
                Default focus = Default::Main);

    // Builds the alert and puts it on the stack of the context's window.
    static AlertDialog* show(const QWidget* context, Kind kind, QString title, QString text,
                             QList<Button> buttons, Default focus = Default::Main);

    // The text is centred; a long text such as a numbered list reads better
    // from the left.
    void setTextAlignment(Qt::Alignment alignment);

    // A widget under the text and above the buttons (a small form). An alert
    // without text shows only the widget there. With the `form` of its fields,
    // the alert opens on the first field, and Enter in the last one presses the
    // main button (the last one that does not only cancel).
    void addContent(QWidget* content, Form* form = nullptr);

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    // The button labelled `label`, or null: a caller may disable it while what
    // it started runs.
    QPushButton* button(const QString& label) const;
    // The button it opens on (see Default).
    QPushButton* defaultButton() const { return m_default; }
    QString text() const { return m_text; }

    // An alert holding what the person has not saved anywhere else (a debt to
    // record, what a lost write carried) stays on Escape, Alt+Left and back,
    // whatever its buttons: only an explicit press of one closes it.
    // Its screen's own arrow does not take it away either (Navigator::leave).
    void setHoldsUnsaved(bool holds) {
        m_holdsUnsaved = holds;
        setClosedByBack(!holds);
    }
    bool holdsUnsaved() const { return m_holdsUnsaved; }

    void handleBack() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect cardGeometry() const;
    void placeCard();

    Kind m_kind;
    QString m_title;
    QString m_text;
    QFrame* m_card = nullptr;
    QLabel* m_textLabel = nullptr;
    QScrollArea* m_textScroll = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_only = nullptr;     // of an alert with one button
    QPushButton* m_main = nullptr;     // the last that does not only cancel
    QPushButton* m_default = nullptr;  // the one it opens on
    bool m_focusNone = false;          // opens on no button (Default::None)
    QPropertyAnimation* m_slide = nullptr;
    bool m_slidIn = false;
    bool m_holdsUnsaved = false;
};
