// Links the client that makes a widget, as the client's test programs link it.
#include <QObject>

QObject* makeWidget();

int main() {
    delete makeWidget();
    return 0;
}
