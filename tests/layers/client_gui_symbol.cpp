// A client source that makes a widget: Qt's include root comes with Qt Core,
// so this compiles; the link must refuse it.
#include <QtWidgets/QWidget>

QObject* makeWidget() {
    return new QWidget;
}
