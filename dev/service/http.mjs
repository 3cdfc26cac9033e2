// The service's error convention: a status and a JSON body {"detail": …}, where detail is a
// text for the user or, for field validation, a list of problems.
export class HttpError extends Error {
  /** @param {number} status @param {unknown} detail */
  constructor(status, detail) {
    super(typeof detail === "string" ? detail : `HTTP ${status}`);
    this.status = status;
    this.detail = detail;
  }
}

/** @param {number} status @param {unknown} detail */
export function fail(status, detail) {
  return new HttpError(status, detail);
}

/** @param {import("node:http").ServerResponse} res @param {number} status @param {unknown} body */
export function sendJson(res, status, body) {
  const text = JSON.stringify(body);
  res.writeHead(status, {
    "Content-Type": "application/json; charset=utf-8",
    "Content-Length": Buffer.byteLength(text),
  });
  res.end(text);
}

/** @param {import("node:http").ServerResponse} res */
export function sendEmpty(res) {
  res.writeHead(204);
  res.end();
}

const MAX_BODY = 1024 * 1024;

/**
 * The raw request body, or null when the request carries none.
 * @param {import("node:http").IncomingMessage} req
 * @returns {Promise<Buffer | null>}
 */
export async function readBody(req) {
  const chunks = [];
  let size = 0;
  for await (const chunk of req) {
    size += chunk.length;
    if (size > MAX_BODY) throw fail(413, "Слишком большой запрос");
    chunks.push(chunk);
  }
  return size === 0 ? null : Buffer.concat(chunks);
}

/** @param {Buffer} raw @param {string | undefined} contentType */
export function parseJsonBody(raw, contentType) {
  if (!/^application\/json\b/i.test(contentType ?? ""))
    throw fail(400, "Тело запроса должно быть JSON");
  try {
    return JSON.parse(raw.toString("utf8"));
  } catch {
    throw fail(400, "Тело запроса не читается как JSON");
  }
}
