import { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { checkHealth } from "../../core/api/health";
import { getClientOutdated } from "../../core/api/outdated";
import { ServerSwitcher } from "../../core/api/serverSwitcher";
import { recentEvents } from "../../core/journal/journal";

// What the browser tests reach through page.evaluate: the real client, in a real page, against
// the development service across origins.
const harness = {
  ApiClient,
  ApiError,
  ServerSwitcher,
  checkHealth,
  getClientOutdated,
  recentEvents,
  /** Shows an error the way the pages do: its message, unchanged. */
  show(error: unknown) {
    const text = error instanceof ApiError ? error.message : "Не получилось";
    document.querySelector('[data-testid="error"]')!.textContent = text;
    return text;
  },
};

declare global {
  interface Window {
    pelk: typeof harness;
  }
}

window.pelk = harness;
document.body.dataset.ready = "true";
