import { useEffect } from "react";
import { STATUS_LABELS, memberPresence } from "../../kit";
import type { RealtimeState } from "../realtime";

const RECENT = 5;

// A small live look at the selected community until the workspace takes its place: the open
// text channel's latest messages and who is around, both kept current by the socket.
export function LiveGlance({ ws }: { ws: RealtimeState }) {
  const { setChatVisible } = ws;
  useEffect(() => {
    setChatVisible(true);
    return () => setChatVisible(false);
  }, [setChatVisible]);

  const channel = ws.detail?.channels.find((c) => c.id === ws.textChannelId);
  const recent = ws.messages?.items.slice(-RECENT) ?? [];
  const around = (ws.detail?.members ?? []).filter(
    (m) => memberPresence(m) !== "offline",
  );

  return (
    <section className="live-glance" aria-label="Сейчас в сообществе">
      {ws.error && (
        <p role="alert" className="hint">
          {ws.error}
        </p>
      )}
      {channel && (
        <ul aria-label={`Канал «${channel.name}»`}>
          {recent.map((m) => (
            <li key={m.id}>
              {m.author.display_name}: {m.body}
            </li>
          ))}
        </ul>
      )}
      <ul aria-label="Кто в сети">
        {around.map((m) => (
          <li key={m.user.id}>
            {m.user.display_name} — {STATUS_LABELS[memberPresence(m)]}
          </li>
        ))}
      </ul>
    </section>
  );
}
