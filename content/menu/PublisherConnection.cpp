/*
 * Lends the game a static bridge, which must outlive the connection; one already connected is
 * kept.
 */
#include "content/menu/PublisherConnection.h"

#include "game/menu/Publisher.h"
#include "packages/publisher/DesktopPublisher.h"

namespace content {

void connectPublisherBridge() {
    static publisher::DesktopPublisher desktop;
    if (!Publisher::IsConnected()) Publisher::Connect(&desktop);
}

}  // namespace content
