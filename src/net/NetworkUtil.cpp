#include "net/NetworkUtil.h"

#include "platform/http/HttpClient.h"
#include "platform/http/NetworkSettings.h"

namespace ink {

Task<bool> NetworkUtil::GetInternetStatus() {
  // A client of its own per probe: several callers probe at once. Its time-out is the settings' one, so a probe
  // that nobody answers still ends and the loops waiting on it carry on.
  HttpClient client;
  HttpResponse response = co_await client.Get(NetworkSettings::Get().probeUrl);
  co_return response.IsSuccess();
}

}  // namespace ink
