import { useState } from "react";
import { applyChatWall, readChatWall } from "../design/designStore";
import { CHAT_WALLS, type ChatWallId } from "../design/designs";
import { Segmented } from "../controls/Segmented";
import { Section } from "./Section";

const LINES = [
  { who: "Анна", text: "Кто сегодня на рейд? Собираемся в девять." },
  { who: "mr_bones", text: "Я буду, только обновлю клиент", mention: true },
  { who: "Сергей", text: "+1, возьму хила" },
];

// Shown only under the trial design; the classic chat has no pattern.
export function GalleryWall() {
  const [wall, setWall] = useState<ChatWallId>(readChatWall);
  const pick = (id: ChatWallId) => {
    applyChatWall(id);
    setWall(id);
  };
  return (
    <Section title="Узор в чате">
      <Segmented
        options={CHAT_WALLS}
        value={wall}
        onChange={pick}
        label="Узор"
      />
      <div className="chat gallery-chat">
        {LINES.map((line) => (
          <div
            key={line.who}
            className={line.mention ? "message is-mention" : "message"}
          >
            <strong>{line.who}</strong> <span>{line.text}</span>
          </div>
        ))}
      </div>
    </Section>
  );
}
