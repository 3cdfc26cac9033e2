// The page-side API of the desktop shell, injected at document creation into
// pages of the local origin. Prepended by the framework: QWebChannel (as a
// local) and `boot` = {label, version, name}. Exposed as window.__PELK__.
(function install(QWebChannel, boot) {
  "use strict";
  if (location.protocol !== "app:" || window.__PELK__) return;

  let nextCallId = 1;
  const pending = new Map();
  const listeners = new Map();
  const queued = [];
  let bridge = null;

  function send(call) {
    bridge.invoke(call.id, call.name, call.body, call.raw, call.headers);
  }

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function asBytes(value) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    if (ArrayBuffer.isView(value)) {
      return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    }
    return null;
  }

  // args: an object of named arguments, or bytes (Uint8Array / ArrayBuffer)
  // sent as a raw body; options.headers travel with the call.
  function invoke(name, args, options) {
    return new Promise((resolve, reject) => {
      const bytes = asBytes(args);
      const call = {
        id: nextCallId++,
        name: String(name),
        raw: bytes !== null,
        body: bytes !== null ? toBase64(bytes) : JSON.stringify(args === undefined ? {} : args),
        headers: JSON.stringify((options && options.headers) || {}),
      };
      pending.set(call.id, { resolve, reject });
      if (bridge) send(call);
      else queued.push(call);
    });
  }

  function onAnswer(callId, ok, payload) {
    const waiter = pending.get(callId);
    if (!waiter) return;
    pending.delete(callId);
    let value = null;
    try {
      value = JSON.parse(payload);
    } catch (_) {
      value = payload;
    }
    if (ok) waiter.resolve(value);
    else waiter.reject(value);
  }

  function onEvent(event, payload) {
    const handlers = listeners.get(event);
    if (!handlers) return;
    let value = null;
    try {
      value = JSON.parse(payload);
    } catch (_) {
      value = null;
    }
    for (const handler of Array.from(handlers)) {
      try {
        handler({ event, payload: value });
      } catch (error) {
        setTimeout(() => {
          throw error;
        });
      }
    }
  }

  function listen(event, handler) {
    const name = String(event);
    if (!listeners.has(name)) listeners.set(name, new Set());
    const entry = (message) => handler(message);
    listeners.get(name).add(entry);
    return Promise.resolve(() => {
      const handlers = listeners.get(name);
      if (handlers) handlers.delete(entry);
    });
  }

  const resizeHandlers = new Set();
  window.addEventListener("resize", () => {
    for (const handler of Array.from(resizeHandlers)) handler();
  });

  const windowApi = Object.freeze({
    label: boot.label,
    minimize: () => invoke("plugin:window|minimize"),
    toggleMaximize: () => invoke("plugin:window|toggle_maximize"),
    isMaximized: () => invoke("plugin:window|is_maximized"),
    close: () => invoke("plugin:window|close"),
    startDragging: () => invoke("plugin:window|start_dragging"),
    requestUserAttention: (kind) => invoke("plugin:window|request_user_attention", { kind }),
    onResized: (handler) => {
      resizeHandlers.add(handler);
      return Promise.resolve(() => resizeHandlers.delete(handler));
    },
  });

  window.__PELK__ = Object.freeze({
    invoke,
    listen,
    emit: (event, payload) => invoke("plugin:event|emit", { event, payload }),
    emitTo: (label, event, payload) =>
      invoke("plugin:event|emit_to", { target: label, event, payload }),
    window: windowApi,
    app: Object.freeze({
      name: boot.name,
      version: () => Promise.resolve(boot.version),
    }),
  });

  // Undecorated windows move by their drag region: an element that itself
  // carries data-drag-region (its children only when marked too). A double
  // press toggles the maximized state, as a system title bar would.
  document.addEventListener("mousedown", (event) => {
    const target = event.target;
    if (event.button !== 0 || !(target instanceof Element)) return;
    if (!target.hasAttribute("data-drag-region")) return;
    event.preventDefault();
    if (event.detail === 2) windowApi.toggleMaximize();
    else windowApi.startDragging();
  });

  // The web view cannot fetch() its own scheme; same-origin requests go
  // through XMLHttpRequest and come back as a Response with the content type.
  const nativeFetch = window.fetch.bind(window);
  window.fetch = function fetch(input, init) {
    let url;
    try {
      const href = input instanceof Request ? input.url : String(input);
      url = new URL(href, location.href);
    } catch (_) {
      return nativeFetch(input, init);
    }
    if (url.protocol !== location.protocol || url.host !== location.host) {
      return nativeFetch(input, init);
    }
    const method = (init && init.method) || (input instanceof Request ? input.method : "GET");
    const signal = (init && init.signal) || (input instanceof Request ? input.signal : null);
    return new Promise((resolve, reject) => {
      if (signal && signal.aborted) {
        reject(new DOMException("The operation was aborted.", "AbortError"));
        return;
      }
      const xhr = new XMLHttpRequest();
      xhr.open(method, url.href);
      xhr.responseType = "arraybuffer";
      xhr.onload = () => {
        const status = xhr.status >= 200 && xhr.status <= 599 ? xhr.status : 200;
        const type = xhr.getResponseHeader("content-type") || "application/octet-stream";
        resolve(new Response(xhr.response, { status, headers: { "content-type": type } }));
      };
      xhr.onerror = () => reject(new TypeError("Failed to fetch"));
      xhr.onabort = () => reject(new DOMException("The operation was aborted.", "AbortError"));
      if (signal) signal.addEventListener("abort", () => xhr.abort());
      xhr.send();
    });
  };

  function connect(attempt) {
    if (typeof qt === "undefined" || !qt.webChannelTransport) {
      if (attempt < 400) setTimeout(() => connect(attempt + 1), 5);
      return;
    }
    new QWebChannel(qt.webChannelTransport, (channel) => {
      const object = channel.objects.pelk;
      object.answered.connect(onAnswer);
      object.delivered.connect(onEvent);
      bridge = object;
      for (const call of queued.splice(0)) send(call);
    });
  }
  connect(0);
})(QWebChannel, boot);
