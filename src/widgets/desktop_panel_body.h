#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

// The body of a screen that, on a desktop-width window, has the side menu as a
// permanent left panel beside its content (1 : 4). Re-laid out live when the
// window crosses the desktop width.
class DesktopPanelBody : public QWidget {
    Q_OBJECT
public:
    explicit DesktopPanelBody(QWidget* content, QWidget* parent = nullptr);
    QWidget* content() const { return m_content; }
    QWidget* panel() const;  // null on a narrow window

Q_SIGNALS:
    // The panel came (a desktop-width window) or went.
    void panelShownChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void update(bool desktop);

    QHBoxLayout* m_row;
    QWidget* m_content;
    QPointer<QWidget> m_panel;
    QWidget* m_watchedWindow = nullptr;
};
