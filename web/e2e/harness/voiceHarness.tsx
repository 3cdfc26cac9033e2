import { createRoot } from "react-dom/client";
import { useState } from "react";
import { ApiClient } from "../../core/api/apiClient";
import { ApiError } from "../../core/api/apiError";
import { FakeRoomHub } from "../../voice/room/fakeRoom";
import { useVoiceEngine } from "../../voice/engine/useVoiceEngine";

// The voice engine in a real page against the development service. No media server runs
// here, so the engine gets the fake room; this page is the only place that hands it in.

interface Session {
  api: ApiClient;
  channelId: string;
}

const hub = new FakeRoomHub();
hub.present.set("someone-else", "Глеб");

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
      const grant = await session.api.voiceToken(session.channelId);
      await voice.disconnect();
      await voice.connect(grant.url, grant.token, {
        urls: grant.urls,
        refresh: (unreachable) =>
          session.api.voiceToken(session.channelId, unreachable),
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
    </main>
  );
}

async function start(base: string, email: string, password: string) {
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
    <VoiceProbe session={{ api, channelId: channel.id }} />,
  );
  return channel.name;
}

declare global {
  interface Window {
    pelkVoice: { start: typeof start; hub: FakeRoomHub };
  }
}

window.pelkVoice = { start, hub };
document.body.dataset.ready = "true";
