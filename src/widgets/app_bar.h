#pragma once

#include <QWidget>

#include "widgets/icons.h"

class BadgedIcon;
class QLabel;
class QHBoxLayout;
class QToolButton;

// The pink title bar of a screen: a leading control (back arrow by default),
// a title and room for actions at its right end.
class AppBar : public QWidget {
    Q_OBJECT
public:
    enum class Leading { None, Back };
    explicit AppBar(const QString& title, Leading leading = Leading::Back, bool centred = true,
                    QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void addAction(QWidget* action);
    // An icon button for the bar's right end: a white icon in a 40 by 40 box,
    // named (object name, accessible name, tooltip) `name`.
    static QToolButton* iconButton(Icons::Icon icon, const QString& name);
    // The same with a count in a white circle at the icon's top right
    // (BadgedIcon, `*badge`): the circle always stands, a number only once known.
    static QToolButton* badgedIconButton(Icons::Icon icon, const QString& name, BadgedIcon** badge);
    // Replaces the leading control (the side menu button, for instance).
    void setLeading(QWidget* control);
    QToolButton* backButton() const { return m_back; }

Q_SIGNALS:
    // Back pressed; by default the screen holding the bar leaves the stack.
    void backRequested();
    void titleChanged(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    QLabel* m_title;
    QToolButton* m_back = nullptr;
    QWidget* m_leading = nullptr;
};
