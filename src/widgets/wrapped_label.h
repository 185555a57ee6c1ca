#pragma once

#include <QLabel>

// A label for texts that come from the server. It wraps inside whatever width
// its layout gives it, breaking inside a word when a word is wider than that
// (a 309-digit number, a name without spaces), so no text widens a screen. It
// lays out at most DisplayText::kMaxChars characters and, when a line limit is
// set, shows at most that many lines, the last one elided.
class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(QWidget* parent = nullptr);

    // The text to show, as plain text; what QLabel::text() returns is it with
    // the line breaks of the current width.
    void setWrappedText(const QString& text);
    QString wrappedText() const { return m_text; }
    // 0: as many lines as the text needs.
    void setMaxLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text broken into the lines it takes at this width of its contents.
    QString brokenAt(int textWidth) const;
    int extraWidth() const;
    int extraHeight() const;
    void relayout();

    QString m_text;
    int m_maxLines = 0;
    mutable int m_cachedWidth = -1;
    mutable QString m_cachedBroken;
};
