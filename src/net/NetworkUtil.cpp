#include "net/NetworkUtil.h"

namespace ink {

Task<bool> NetworkUtil::GetInternetStatus() {
  // Until the HTTP probe is in place the game reports itself offline, which every caller already handles.
  co_return false;
}

}  // namespace ink
