import { createRoot } from "react-dom/client";
import { useState } from "react";
import { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import type { Channel } from "../../core/records/communities";
import { MicProcessor } from "../../voice/mic/micProcessor";
import { FakeRoomHub } from "../../voice/room/fakeRoom";
import { useVoiceEngine } from "../../voice/engine/useVoiceEngine";
import { VoiceRoom } from "../../voice/stage/VoiceRoom";
import { gatePeaks as tapGate } from "./gateTap";

// The voice engine in a real page against the development service. No media server runs
// here, so the engine gets the fake room; this page is the only place that hands it in.
// The room publishes the browser's capture device, so the engine's microphone chain runs.

interface Session {
  api: ApiClient;
  channel: Channel;
  /** Shows the workspace's room view under the probe's own controls. */
  roomView: boolean;
}

const hub = new FakeRoomHub();
hub.present.set("someone-else", "Глеб");

/** The capture device, opened once: every publish takes a copy at once, as a room would. */
async function openCapture() {
  const stream = await navigator.mediaDevices.getUserMedia({
    audio: {
      echoCancellation: false,
      noiseSuppression: false,
      autoGainControl: false,
    },
  });
  const device = stream.getAudioTracks()[0]!;
  hub.capture = async () => device.clone();
}

/** The gate's output peaks of the published microphone's processor. */
function gatePeaks(ms: number) {
  const processor = hub.last.local.mic?.processor();
  if (!(processor instanceof MicProcessor))
    throw new Error("no microphone processor");
  return tapGate(processor, ms);
}

function VoiceProbe({ session }: { session: Session }) {
  const voice = useVoiceEngine({
    createRoom: hub.create,
    listDevices: hub.listDevices,
  });
  const [failure, setFailure] = useState("");
  const { state } = voice;

  const join = async () => {
    setFailure("");
    try {
      const grant = await session.api.voiceToken(session.channel.id);
      await voice.disconnect();
      await voice.connect(grant.url, grant.token, {
        urls: grant.urls,
        refresh: (unreachable) =>
          session.api.voiceToken(session.channel.id, unreachable),
      });
    } catch (error) {
      setFailure(error instanceof ApiError ? error.message : "Не получилось");
    }
  };

  return (
    <main data-state={state.connectionState}>
      <button type="button" onClick={() => void join()}>
        Войти
      </button>
      <button type="button" onClick={() => void voice.toggleMic()}>
        Микрофон
      </button>
      <button type="button" onClick={() => void voice.toggleDeafen()}>
        Звук
      </button>
      <button type="button" onClick={() => void voice.disconnect()}>
        Выйти
      </button>
      <output data-testid="mic">{state.micEnabled ? "on" : "off"}</output>
      <output data-testid="deafened">{state.deafened ? "yes" : "no"}</output>
      <output data-testid="failure">{failure || state.error}</output>
      <ul aria-label="Сцена">
        {state.participants.map((person) => (
          <li
            key={person.identity}
            data-local={person.isLocal}
            data-mic={person.micEnabled}
            data-deafened={person.deafened}
          >
            {person.name}
          </li>
        ))}
      </ul>
      <div
        ref={(element) => void (voice.audioContainerRef.current = element)}
        hidden
      />
      {session.roomView && (
        <VoiceRoom
          voice={voice}
          channelName={session.channel.name}
          participants={state.participants}
          people={new Map()}
          onOpenSettings={() => {}}
        />
      )}
    </main>
  );
}

async function start(
  base: string,
  email: string,
  password: string,
  roomView = false,
) {
  await openCapture();
  const anonymous = new ApiClient(base);
  const login = await anonymous.login(email, password);
  const api = anonymous.withToken(login.token);
  const me = await api.me();
  hub.identity = me.id;
  hub.displayName = me.display_name;
  const [community] = await api.communities();
  const detail = await api.community(community.id);
  const channel = detail.channels.find((c) => c.kind === "voice")!;
  createRoot(document.getElementById("root")!).render(
    <VoiceProbe session={{ api, channel, roomView }} />,
  );
  return channel.name;
}

declare global {
  interface Window {
    pelkVoice: {
      start: typeof start;
      hub: FakeRoomHub;
      gatePeaks: typeof gatePeaks;
    };
  }
}

window.pelkVoice = { start, hub, gatePeaks };
document.body.dataset.ready = "true";
