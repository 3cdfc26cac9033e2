export interface HostParts {
  before: string;
  host: string;
  after: string;
}

// The dialogs show the address with the host in bold, as it is written in the message.
export function splitAroundHost(url: string, host: string): HostParts {
  const at = host ? url.toLowerCase().indexOf(host.toLowerCase()) : -1;
  if (at < 0) return { before: "", host: url, after: "" };
  return {
    before: url.slice(0, at),
    host: url.slice(at, at + host.length),
    after: url.slice(at + host.length),
  };
}
