// The topics of the user guide; their pages live on the guide site.

#include "local_backend.h"

namespace localbackend {

void addPanduanRoutes(Routes& routes) {
    routes.get("app/v1/panduan/list",
               [](RouteContext& c) { return success(c.state.data.guideTopics); });
}

}  // namespace localbackend
