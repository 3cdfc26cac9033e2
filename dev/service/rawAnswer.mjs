// A route's answer that is bytes, not JSON: report archives and the files inside them.
// They are always offered as a download of unknown type, so a browser never renders them.
export class RawAnswer {
  /** @param {Uint8Array} bytes @param {string} fileName */
  constructor(bytes, fileName) {
    this.bytes = bytes;
    this.fileName = fileName;
  }

  /** @param {import("node:http").ServerResponse} res */
  send(res) {
    res.writeHead(200, {
      "Content-Type": "application/octet-stream",
      "Content-Length": this.bytes.length,
      "Content-Disposition": `attachment; filename*=UTF-8''${encodeURIComponent(this.fileName)}`,
      "X-Content-Type-Options": "nosniff",
    });
    res.end(this.bytes);
  }
}
