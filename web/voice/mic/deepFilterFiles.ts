import { DEEP_FILTER_FILES, isServedFile } from "./deepFilterNode";

type Fetch = (url: string, init: RequestInit) => Promise<Response>;

/** A refused request, like an error status, means the file is not there. */
async function answers(fetcher: Fetch, url: string): Promise<boolean> {
  try {
    return isServedFile(
      await fetcher(url, { method: "HEAD", cache: "no-cache" }),
    );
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
