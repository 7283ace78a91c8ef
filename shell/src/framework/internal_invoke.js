// The framework's internal invoke function, defined at document start of every page of our
// own origin: window.__MORVEL_INTERNALS__.invoke(cmd, args) posts {cmd, args} to the shell
// and returns a Promise of the command's answer text; a rejection is an Error whose message
// is the shell's rejection text.
(function () {
  'use strict';
  if (window.__MORVEL_INTERNALS__ && typeof window.__MORVEL_INTERNALS__.invoke === 'function') {
    return;
  }
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.morvel;
  if (!channel) return;
  // Taken now, so that page code replacing these later cannot change what is sent.
  var post = channel.postMessage.bind(channel);
  var stringify = JSON.stringify;
  var isArray = Array.isArray;
  var isView = ArrayBuffer.isView;
  var ArrayBufferType = ArrayBuffer;
  var ErrorType = Error;
  var PromiseType = Promise;

  // An argument object is a plain object; anything else (bytes, an array, a text) is sent
  // as a raw payload, which the commands refuse.
  function isArgumentObject(value) {
    return value !== null && typeof value === 'object' && !isArray(value) &&
      !(value instanceof ArrayBufferType) && !isView(value);
  }

  function asError(reason) {
    if (reason instanceof ErrorType) return reason;
    if (reason && typeof reason.message === 'string') return new ErrorType(reason.message);
    return new ErrorType(String(reason));
  }

  function invoke(cmd, args) {
    return new PromiseType(function (resolve, reject) {
      var message;
      try {
        var value = args === undefined ? {} : args;
        message = isArgumentObject(value)
          ? { cmd: String(cmd), args: stringify(value), bytes: false }
          : { cmd: String(cmd), args: null, bytes: true };
      } catch (error) {
        reject(asError(error));
        return;
      }
      // An answer is a text; a rejection comes as {error: text} (the shell's own error reply
      // would cut a text at a NUL).
      post(message).then(function (answer) {
        if (typeof answer === 'string') {
          resolve(answer);
        } else {
          reject(asError(answer && typeof answer.error === 'string' ? { message: answer.error } : answer));
        }
      }, function (reason) {
        reject(asError(reason));
      });
    });
  }

  Object.defineProperty(window, '__MORVEL_INTERNALS__', {
    value: Object.freeze({ invoke: invoke }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
