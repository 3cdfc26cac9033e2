// The page's first script, a classic one that runs as soon as it is fetched; the build
// writes what it needs onto its element.
import { preloadSignedInPart } from "./partPreload";

const script = document.currentScript as HTMLScriptElement | null;
if (script) preloadSignedInPart(script.dataset);
