#include "net/NetworkUtil.h"

#include "platform/http/HttpClient.h"
#include "platform/http/NetworkSettings.h"

namespace ink {

Task<bool> NetworkUtil::GetInternetStatus() {
  // A client of its own per probe: several callers probe at once. Its time-out is the settings' one, so a probe
  // that nobody answers still ends and the loops waiting on it carry on.
  HttpClient client;
  // A site that moves its front page to another address, or to https, is still there.
  client.SetFollowRedirects(true);
  // Only the status matters; a big front page is cut off instead of being read whole.
  client.SetMaxBodyBytes(kBodyBytesRead);
  HttpResponse response = co_await client.Get(NetworkSettings::Get().probeUrl);
  const bool cutOffOnPurpose = response.failure == HttpResponse::Failure::BodyTooLarge;
  co_return response.IsSuccess() || (cutOffOnPurpose && response.HasSuccessStatus());
}

}  // namespace ink
