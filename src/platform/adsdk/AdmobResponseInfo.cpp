/*
 * Joins the three fields unescaped, so an empty one leaves its label bare.
 */
#include "platform/adsdk/AdmobResponseInfo.h"

namespace ink {

std::string AdmobResponseInfo::ToString() const {
  return "{ ResponseId: " + responseId + ", AdUnitId: " + adUnitId + ", Adapter: " + adapterClassName + " }";
}

}  // namespace ink
