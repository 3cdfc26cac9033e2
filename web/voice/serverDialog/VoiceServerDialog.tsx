import { useState } from "react";
import type { VoiceLagReport, VoiceLagResult } from "../../core/records/voice";
import type { ConnectionFigures } from "../../core/signedIn/features";
import { lagVoteReport, lagVoteResultText } from "../../core/signedIn/lagVote";
import { Dialog, Icon, Spinner, toast } from "../../kit";
import { measureRoundTrip } from "./measureRoundTrip";
import {
  cooldownHint,
  lagNeedText,
  ONE_SERVER_HINT,
  serverHint,
  SWITCH_HINT,
} from "./serverHints";
import { useVoiceNodes, type NodesApi } from "./useVoiceNodes";
import { voiceNodeLabels } from "./voiceNodeLabels";
import "./voiceServerDialog.css";

export interface VoiceServerApi extends NodesApi {
  switchVoiceNode(channelId: string, node: string): Promise<void>;
  voiceLag(channelId: string, body: VoiceLagReport): Promise<VoiceLagResult>;
}

interface VoiceServerDialogProps {
  api: VoiceServerApi;
  channelId: string;
  /** The user's own connection as it is at the moment of a vote. */
  ownFigures: () => ConnectionFigures;
  measure?: (address: string) => Promise<number | null>;
  onClose: () => void;
}

const failureText = (error: unknown) =>
  error instanceof Error ? error.message : String(error);

/** The channel's media servers with their response time here; move the channel or vote. */
export function VoiceServerDialog({
  api,
  channelId,
  ownFigures,
  measure = measureRoundTrip,
  onClose,
}: VoiceServerDialogProps) {
  const { nodes, failure, times, reload } = useVoiceNodes(
    api,
    channelId,
    measure,
  );
  const [busy, setBusy] = useState(false);

  const act = async (action: () => Promise<boolean>) => {
    setBusy(true);
    try {
      if (await action()) return onClose();
    } catch (error) {
      toast(failureText(error), { kind: "error" });
    } finally {
      setBusy(false);
    }
    void reload();
  };
  const switchTo = (name: string) =>
    act(async () => {
      await api.switchVoiceNode(channelId, name);
      return true;
    });
  const voteLag = () =>
    act(async () => {
      const result = await api.voiceLag(channelId, lagVoteReport(ownFigures()));
      if (result.moved_to) return true;
      toast(lagVoteResultText(result));
      return false;
    });

  const labels = nodes ? voiceNodeLabels(nodes.nodes) : [];
  const cooldown = nodes?.cooldown ?? 0;
  return (
    <Dialog title="Голосовой сервер" onClose={onClose}>
      {failure !== null && (
        <p className="error" role="alert">
          {failure}
        </p>
      )}
      {nodes === null && failure === null && (
        <p className="hint">
          <Spinner /> Загружаем серверы
        </p>
      )}
      {nodes !== null && (
        <>
          <ul className="server-list">
            {nodes.nodes.map((node, i) => {
              const ms = times.get(node.url);
              return (
                <li
                  key={node.name}
                  className={`server-item${node.current ? " is-current" : ""}`}
                >
                  <Icon name="stream" size={18} />
                  <span className="server-item-text">
                    <b>{labels[i]}</b>
                    <span className="hint">{serverHint(node, ms)}</span>
                  </span>
                  {nodes.can_switch && !node.current && (
                    <button
                      type="button"
                      className="button button-small"
                      aria-label={`Перевести канал: ${labels[i]}`}
                      disabled={
                        busy ||
                        cooldown > 0 ||
                        !node.available ||
                        typeof ms !== "number"
                      }
                      onClick={() => void switchTo(node.name)}
                    >
                      Перевести канал
                    </button>
                  )}
                </li>
              );
            })}
          </ul>
          {nodes.nodes.length > 1 ? (
            <>
              <p className="hint">{SWITCH_HINT}</p>
              {cooldown > 0 && <p className="hint">{cooldownHint(cooldown)}</p>}
              <div className="server-lag">
                <b>Голос лагает?</b>
                <p className="hint">{lagNeedText(nodes.needed, nodes.votes)}</p>
                <button
                  type="button"
                  className="button button-small"
                  disabled={busy || nodes.voted || cooldown > 0}
                  onClick={() => void voteLag()}
                >
                  {nodes.voted ? "Вы отметили" : "Лагает"}
                </button>
              </div>
            </>
          ) : (
            <p className="hint">{ONE_SERVER_HINT}</p>
          )}
        </>
      )}
    </Dialog>
  );
}
