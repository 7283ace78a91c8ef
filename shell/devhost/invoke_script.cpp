#include "invoke_script.h"

#include <nlohmann/json.hpp>

namespace morvel::devhost {
namespace {

// Resolves with the answer text, or rejects with an Error whose message is the rejection
// text, exactly as the window's channel does. Raw bytes go as a bytes payload.
constexpr std::string_view kScript = R"JS((function () {
  'use strict';
  var token = @TOKEN@;
  var internals = window.__MORVEL_INTERNALS__ || (window.__MORVEL_INTERNALS__ = {});
  internals.invoke = function (cmd, args) {
    var raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    return fetch('/ipc/' + encodeURIComponent(cmd), {
      method: 'POST',
      headers: {
        'Content-Type': raw ? 'application/octet-stream' : 'application/json',
        'X-Devhost-Token': token
      },
      body: raw ? args : JSON.stringify(args === undefined ? {} : args)
    }).then(function (response) {
      return response.json().catch(function () {
        throw new Error('dev host answered HTTP ' + response.status);
      });
    }).then(function (body) {
      if (body && body.ok === true) return body.value;
      throw new Error(body && typeof body.error === 'string' ? body.error : 'dev host refused the call');
    });
  };
})();
)JS";

}  // namespace

std::string invoke_script(std::string_view token) {
  std::string literal = nlohmann::json(std::string(token))
                            .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  std::string escaped;
  for (const char c : literal) {
    if (c == '<') {
      escaped += "\\u003c";
    } else {
      escaped += c;
    }
  }
  std::string script(kScript);
  const std::size_t at = script.find("@TOKEN@");
  script.replace(at, 7, escaped);
  return script;
}

}  // namespace morvel::devhost
