import { useState } from "react";
import {
  CHAT_WALLS,
  DESIGNS,
  InfoTip,
  readChatWall,
  Select,
  setChatWall,
  setDesign,
  Switch,
  useDesign,
  type ChatWallId,
  type DesignId,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { isDesktop } from "../../core/bridge";
import {
  isAutoConnectEnabled,
  setAutoConnect,
} from "../../core/signedIn/lastVoice";
import { UpdateCheckRow } from "./UpdateCheckRow";

const AUTO_CONNECT_TIP = isDesktop
  ? "Закрыли pelk, сидя в канале? При следующем запуске он зайдёт туда же. Если вышли из канала кнопкой, не зайдёт."
  : "В браузере звук включается только после нажатия, поэтому вместо входа покажем кнопку «Вернуться».";

const optionsOf = (
  list: readonly { id: string; label: string; hint: string }[],
) => list.map(({ id, label, hint }) => ({ value: id, label, hint }));

/** How the application looks and starts on this computer, and its version. */
export function AppSettings({
  api,
  onClose,
}: {
  api: ApiClient;
  onClose: () => void;
}) {
  const design = useDesign();
  const [wall, setWall] = useState(readChatWall);
  const [autoConnect, setAutoConnectShown] = useState(isAutoConnectEnabled);
  return (
    <div className="settings-stack">
      <section className="settings-section">
        <span className="settings-row-label">
          Дизайн
          <InfoTip text="Меняется сразу и только на этом компьютере. Новый дизайн ещё не закончен, вернуться можно здесь же." />
        </span>
        <Select
          aria-label="Дизайн"
          value={design}
          options={optionsOf(DESIGNS)}
          onChange={(id) => setDesign(id as DesignId)}
        />
        {design === "v2-light" && (
          <>
            <span className="settings-row-label">Фон текстового чата</span>
            <Select
              aria-label="Фон текстового чата"
              value={wall}
              options={optionsOf(CHAT_WALLS)}
              onChange={(id) => {
                setChatWall(id as ChatWallId);
                setWall(id as ChatWallId);
              }}
            />
          </>
        )}
      </section>
      <section className="settings-section">
        <div className="settings-row">
          <Switch
            checked={autoConnect}
            onChange={(on) => {
              setAutoConnect(on);
              setAutoConnectShown(on);
            }}
          >
            Возвращаться в последний голосовой канал при запуске
          </Switch>
          <InfoTip text={AUTO_CONNECT_TIP} />
        </div>
      </section>
      <section className="settings-section">
        <span className="settings-row-label">Версия</span>
        <UpdateCheckRow apiBase={api.base} onClose={onClose} />
      </section>
    </div>
  );
}
