import { CLIENT_VERSION } from "../core/api/version";
import { isDesktop, readJournal } from "../core/bridge";
import type { FeedbackSources, ReportLocation } from "../core/feedback";
import { previousUncleanRun } from "../core/journal/runningMarker";
import type { Me } from "../core/records/users";
import { recentVoiceMetrics, type VoiceEngine } from "../voice";

/** What a problem report reads of the signed-in page, built from the workspace's objects. */
export function feedbackSources(args: {
  apiBase: string;
  me: Me;
  voice: () => VoiceEngine;
  eventsConnected: () => boolean;
  location: () => ReportLocation;
}): FeedbackSources {
  const { me, voice } = args;
  return {
    appVersion: CLIENT_VERSION,
    platform: isDesktop ? "desktop" : "web",
    apiBase: args.apiBase,
    user: { id: me.id, handle: me.handle ?? null, guest: me.is_guest },
    location: args.location,
    eventsConnected: args.eventsConnected,
    voice: () => voice().feedbackSnapshot(),
    voiceMetrics: () => recentVoiceMetrics(),
    hotkeys: () => {
      const { state } = voice();
      return {
        desktop: isDesktop,
        inputMode: state.inputMode,
        pttKey: state.pttKey,
        pttGlobal: state.pttGlobal,
        hotkeys: state.hotkeys,
        sideTalk: state.sideTalk,
      };
    },
    previousRun: previousUncleanRun(),
    shellJournal: readJournal,
  };
}
