import type { RunningMarker } from "../journal/runningMarker";
import type { ReportLocation } from "./feedbackTypes";

/** The system named by a user agent, as the support console groups reports. */
export function osFromUserAgent(userAgent: string): string {
  const windows = /Windows NT [\d.]+/.exec(userAgent);
  if (windows) return windows[0];
  if (/Mac OS X|Macintosh/.test(userAgent)) return "macOS";
  if (/Android/.test(userAgent)) return "Android";
  if (/Linux/.test(userAgent)) return "Linux";
  return "unknown";
}

export function timeZone(): string {
  return Intl.DateTimeFormat().resolvedOptions().timeZone;
}

const MIB = 1048576;

interface BrowserExtras {
  deviceMemory?: number;
  connection?: { effectiveType?: string; rtt?: number; downlink?: number };
}

interface HeapFigures {
  memory?: { usedJSHeapSize: number; jsHeapSizeLimit: number };
}

/** What the support team needs to know of the machine and the page, where the browser tells. */
export function systemInfo(facts: {
  apiBase: string;
  eventsConnected: boolean;
  location: ReportLocation;
  previousRun: RunningMarker | null;
}) {
  const nav = navigator as Navigator & BrowserExtras;
  const heap = (performance as Performance & HeapFigures).memory;
  const link = nav.connection;
  return {
    userAgent: nav.userAgent,
    os: osFromUserAgent(nav.userAgent),
    language: nav.language,
    timeZone: timeZone(),
    screen: {
      width: screen.width,
      height: screen.height,
      dpr: devicePixelRatio,
    },
    window: { width: innerWidth, height: innerHeight },
    cpuThreads: nav.hardwareConcurrency,
    ...(nav.deviceMemory !== undefined && { deviceMemoryGb: nav.deviceMemory }),
    ...(heap && {
      jsHeapMb: Math.round(heap.usedJSHeapSize / MIB),
      jsHeapLimitMb: Math.round(heap.jsHeapSizeLimit / MIB),
    }),
    uptimeSec: Math.round(performance.now() / 1000),
    online: nav.onLine,
    ...(link && {
      network: {
        type: link.effectiveType,
        rttMs: link.rtt,
        downlinkMbps: link.downlink,
      },
    }),
    apiBase: facts.apiBase || location.origin,
    eventsConnected: facts.eventsConnected,
    location: facts.location,
    ...(facts.previousRun && { previousRun: facts.previousRun }),
  };
}

export type HealthProbe =
  | { ok: boolean; status: number; ms: number }
  | { ok: false; error: string; ms: number };

/** Asks the service whether it answers right now, bypassing every cache. */
export async function healthProbe(apiBase: string): Promise<HealthProbe> {
  const started = performance.now();
  const ms = () => Math.round(performance.now() - started);
  try {
    const response = await fetch(`${apiBase}/api/health`, {
      cache: "no-store",
    });
    return { ok: response.ok, status: response.status, ms: ms() };
  } catch (error) {
    return {
      ok: false,
      error: error instanceof Error ? error.message : String(error),
      ms: ms(),
    };
  }
}
