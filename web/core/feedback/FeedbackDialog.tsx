import { useState } from "react";
import "./feedback.css";
import { Dialog, DialogActions, Spinner, toast } from "../../kit";
import type { ApiClient } from "../api/apiClient";
import { logEvent } from "../journal/journal";
import type { FeedbackCategoryId } from "./categories";
import { draftReady, emptyDraft, type FeedbackDraft } from "./feedbackDraft";
import type { FeedbackSources, ReportBundle } from "./feedbackTypes";
import { FeedbackForm } from "./FeedbackForm";
import type { FeedbackRecorder, FeedbackRetro } from "./recorderTypes";
import { buildReportBundle } from "./reportBundle";
import { saveReportArchive } from "./saveReportArchive";
import { useRetroSnapshot } from "./useRetroSnapshot";

/** The service takes archives up to this size; a larger one is not uploaded, only saved. */
export const MAX_ARCHIVE_BYTES = 64 * 1048576;
const TOO_LARGE_TEXT =
  "Архив больше 64 МБ, такой не отправить. Сохраните его или уберите часть файлов или запись.";

type Stage =
  | { name: "form" }
  | { name: "sending" }
  | { name: "sent"; id: string | number }
  | {
      name: "failed";
      message: string;
      report: ReportBundle;
      /** Sending the same archive again cannot help: the way on is a smaller report. */
      tooLarge: boolean;
    };

interface FeedbackDialogProps {
  api: ApiClient;
  sources: FeedbackSources;
  recorder: FeedbackRecorder;
  retro: FeedbackRetro;
  initialCategory: FeedbackCategoryId | null;
  onClose: () => void;
}

const messageOf = (error: unknown) =>
  error instanceof Error && error.message
    ? error.message
    : "Не получилось отправить";

/** "Сообщить о проблеме": the form, then the upload, then thanks or a way to save the archive. */
export function FeedbackDialog({
  api,
  sources,
  recorder,
  retro,
  initialCategory,
  onClose,
}: FeedbackDialogProps) {
  const [draft, setDraft] = useState<FeedbackDraft>(() =>
    emptyDraft(initialCategory),
  );
  const [stage, setStage] = useState<Stage>({ name: "form" });
  const retroValue = useRetroSnapshot(retro.snapshot);
  const onDraft = (change: Partial<FeedbackDraft>) =>
    setDraft((now) => ({ ...now, ...change }));

  const send = async () => {
    const category = draft.category;
    if (category === null) return;
    setStage({ name: "sending" });
    let report: ReportBundle | null = null;
    try {
      const voiceLike = category === "voice" || category === "hotkeys";
      report = await buildReportBundle(
        {
          category,
          description: draft.description,
          happened: draft.happened,
          diagnostics: draft.diagnostics,
          // The recording is shown only under the voice category; a switch to another
          // category must not send other people's voices unseen.
          voiceRecording: category === "voice" ? draft.voiceRecording : null,
          retroRecording:
            voiceLike && draft.attachRetro ? (retroValue ?? null) : null,
          attachments: draft.attachments,
        },
        sources,
      );
      if (report.blob.size > MAX_ARCHIVE_BYTES) {
        logEvent("feedback.failed", { message: TOO_LARGE_TEXT });
        setStage({
          name: "failed",
          message: TOO_LARGE_TEXT,
          report,
          tooLarge: true,
        });
        return;
      }
      const { id } = await api.sendFeedback(report.blob);
      logEvent("feedback.sent", { id, category });
      setStage({ name: "sent", id });
    } catch (error) {
      const message = messageOf(error);
      logEvent("feedback.failed", { message });
      if (report) {
        setStage({ name: "failed", message, report, tooLarge: false });
      } else {
        toast(message, { kind: "error" });
        setStage({ name: "form" });
      }
    }
  };

  if (stage.name === "sent")
    return (
      <Dialog
        title="Спасибо!"
        onClose={onClose}
        size="s"
        actions={
          <button
            type="button"
            className="button button-primary"
            autoFocus
            onClick={onClose}
          >
            Готово
          </button>
        }
      >
        <p className="dialog-text">
          Получили отчёт #{stage.id}. Разберёмся и напишем, что с ним стало.
        </p>
        <p className="hint">
          Если проблема повторится, отправьте ещё один отчёт и укажите номер #
          {stage.id} в описании.
        </p>
      </Dialog>
    );

  if (stage.name === "failed")
    return (
      <Dialog
        title="Не получилось отправить"
        onClose={onClose}
        size="s"
        actions={
          <>
            <button
              type="button"
              className="button"
              onClick={() => void saveReportArchive(stage.report.blob)}
            >
              Сохранить архив
            </button>
            {stage.tooLarge ? (
              <button
                type="button"
                className="button button-primary"
                onClick={() => setStage({ name: "form" })}
              >
                Изменить отчёт
              </button>
            ) : (
              <button
                type="button"
                className="button button-primary"
                onClick={() => void send()}
              >
                Попробовать ещё раз
              </button>
            )}
          </>
        }
      >
        <p className="dialog-text">{stage.message}</p>
        <p className="hint">
          Можно сохранить архив с отчётом и прислать его нам вручную, например в
          сообщество тестеров.
        </p>
      </Dialog>
    );

  const sending = stage.name === "sending";
  return (
    <Dialog
      title="Сообщить о проблеме"
      onClose={onClose}
      actions={
        <DialogActions
          label={
            sending ? (
              <>
                <Spinner label="Отправляем" />
                Отправляем…
              </>
            ) : (
              "Отправить"
            )
          }
          disabled={!draftReady(draft) || stage.name !== "form"}
          onCancel={onClose}
          onConfirm={() => void send()}
        />
      }
    >
      <FeedbackForm
        draft={draft}
        onDraft={onDraft}
        sending={sending}
        recorder={recorder}
        retro={retro}
        retroValue={retroValue}
      />
    </Dialog>
  );
}
