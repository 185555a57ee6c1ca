// Reaches only the client and Qt Core and Network: passes.
#include <QString>
#include <QtCore/QObject>
#include <QtNetwork/QNetworkReply>
#include "models/money.h"
#include "money.h"
#include <memory>
