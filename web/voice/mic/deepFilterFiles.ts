import { DEEP_FILTER_FILES } from "./deepFilterNode";

type Fetch = (url: string, init: RequestInit) => Promise<Response>;

/**
 * A file answers when the server hands it out: an error status, a refused request or a page
 * served in its place (a web server's fallback to the index) all mean it is not there.
 */
async function answers(fetcher: Fetch, url: string): Promise<boolean> {
  try {
    const response = await fetcher(url, { method: "HEAD", cache: "no-cache" });
    const type = response.headers.get("content-type") ?? "";
    return response.ok && !type.startsWith("text/html");
  } catch {
    return false;
  }
}

/** Whether DeepFilterNet's own files, which builds may leave out, are served beside its worklet. */
export async function deepFilterFilesAnswer(
  base: string,
  fetcher: Fetch,
): Promise<boolean> {
  const found = await Promise.all(
    DEEP_FILTER_FILES.map((file) => answers(fetcher, base + file)),
  );
  return found.every(Boolean);
}

let checked: Promise<boolean> | null = null;

/** Asked once a page: the files do not come and go while it runs. */
export function deepFilterAvailable(): Promise<boolean> {
  checked ??= deepFilterFilesAnswer(
    new URL("dfn/", document.baseURI).href,
    (url, init) => fetch(url, init),
  );
  return checked;
}
