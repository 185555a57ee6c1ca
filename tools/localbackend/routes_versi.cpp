// The latest published version of the phone program.

#include "local_backend.h"

namespace localbackend {

void addVersiRoutes(Routes& routes) {
    routes.get("app/v1/versi", [](RouteContext& c) { return success(c.state.data.latestVersion); });
}

}  // namespace localbackend
