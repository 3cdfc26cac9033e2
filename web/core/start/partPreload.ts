/** What the page's first script is told by the built page, on its own element. */
export interface PartPreloadData {
  /** The signed-in part's files, scripts and style sheets, space-separated. */
  files?: string;
  /** The local storage key of the stored session. */
  sessionKey?: string;
}

function storedToken(sessionKey: string): boolean {
  const raw = localStorage.getItem(sessionKey);
  if (raw === null) return false;
  const token: unknown = (JSON.parse(raw) as { token?: unknown } | null)?.token;
  return typeof token === "string" && token !== "";
}

// The main module asks for the signed-in part only once it and everything it imports have
// been fetched and run. With a stored session the workspace comes next, so its files are
// asked for as the document is read instead, beside the main module's; the login page
// (no session) and the overlay window, which never show the workspace, ask for nothing.
// The main module's own request for the part then finds the files on their way.
export function preloadSignedInPart(data: PartPreloadData): void {
  const shell = (window as { __PELK__?: { window?: { label?: string } } })
    .__PELK__;
  if (shell && shell.window?.label !== "main") return;
  try {
    if (!data.sessionKey || !storedToken(data.sessionKey)) return;
  } catch {
    // Unreadable storage or session: the page starts as it would without one.
    return;
  }
  for (const href of (data.files ?? "").split(" ")) {
    if (href === "") continue;
    const link = document.createElement("link");
    if (href.endsWith(".css")) {
      // Fetched only: the style sheet applies once the part is there, as before.
      link.rel = "preload";
      link.setAttribute("as", "style");
    } else link.rel = "modulepreload";
    // The same request mode and href as the bundler's own preload of the part, which then
    // sees these links and asks for nothing again.
    link.crossOrigin = "";
    link.setAttribute("href", href);
    document.head.appendChild(link);
  }
}
