import { useId, useState } from "react";
import { Checkbox } from "../../kit";
import { AttachmentsField } from "./AttachmentsField";
import { ChoiceGroup } from "./ChoiceGroup";
import {
  FEEDBACK_CATEGORIES,
  FEEDBACK_WHEN,
  feedbackCategory,
} from "./categories";
import { MAX_DESCRIPTION, type FeedbackDraft } from "./feedbackDraft";
import { RetroAudioField } from "./RetroAudioField";
import type {
  FeedbackRecorder,
  FeedbackRetro,
  RetroRecording,
} from "./recorderTypes";
import { VoiceRecordingField } from "./VoiceRecordingField";

interface FeedbackFormProps {
  draft: FeedbackDraft;
  onDraft: (change: Partial<FeedbackDraft>) => void;
  sending: boolean;
  recorder: FeedbackRecorder;
  retro: FeedbackRetro;
  retroValue: RetroRecording | null | undefined;
}

export function FeedbackForm({
  draft,
  onDraft,
  sending,
  recorder,
  retro,
  retroValue,
}: FeedbackFormProps) {
  const id = useId();
  const [showCollected, setShowCollected] = useState(false);
  const category = draft.category ? feedbackCategory(draft.category) : null;
  const voiceLike = draft.category === "voice" || draft.category === "hotkeys";
  return (
    <div className="feedback-form">
      <div className="field">
        <span className="field-label">Что случилось?</span>
        <ChoiceGroup
          label="Что случилось?"
          options={FEEDBACK_CATEGORIES}
          value={draft.category}
          onChange={(next) => onDraft({ category: next })}
          disabled={sending}
        />
      </div>
      {category && (
        <>
          <div className="field">
            <div className="feedback-label-row">
              <label className="field-label" htmlFor={`${id}-text`}>
                Опишите в двух словах
              </label>
              <span className="hint">
                {draft.description.length}/{MAX_DESCRIPTION}
              </span>
            </div>
            <textarea
              id={`${id}-text`}
              key={category.id}
              className="input feedback-text"
              rows={4}
              maxLength={MAX_DESCRIPTION}
              placeholder={category.placeholder}
              autoFocus
              value={draft.description}
              disabled={sending}
              onChange={(event) => onDraft({ description: event.target.value })}
            />
          </div>
          {category.id !== "idea" && (
            <div className="field">
              <span className="field-label">Когда это было</span>
              <ChoiceGroup
                label="Когда это было"
                options={FEEDBACK_WHEN}
                value={draft.happened}
                onChange={(happened) => onDraft({ happened })}
                disabled={sending}
              />
            </div>
          )}
          {voiceLike && (
            <div className="field">
              <span className="field-label">Звук до проблемы</span>
              <RetroAudioField
                retro={retro}
                value={retroValue}
                attach={draft.attachRetro}
                onAttach={(attachRetro) => onDraft({ attachRetro })}
              />
            </div>
          )}
          {category.id === "voice" && (
            <div className="field">
              <span className="field-label">
                Запись звука сейчас (по желанию)
              </span>
              <VoiceRecordingField
                recorder={recorder}
                value={draft.voiceRecording}
                onChange={(voiceRecording) => onDraft({ voiceRecording })}
              />
            </div>
          )}
          <AttachmentsField
            files={draft.attachments}
            onChange={(attachments) => onDraft({ attachments })}
            disabled={sending}
          />
          <div className="feedback-diagnostics">
            <div className="feedback-row">
              <Checkbox
                checked={draft.diagnostics}
                onChange={(diagnostics) => onDraft({ diagnostics })}
                disabled={sending}
              >
                Приложить диагностику
              </Checkbox>
              <button
                type="button"
                className="link-button"
                aria-expanded={showCollected}
                onClick={() => setShowCollected((shown) => !shown)}
              >
                {showCollected ? "Скрыть" : "Что именно?"}
              </button>
            </div>
            {showCollected && (
              <ul className="feedback-collected hint">
                {category.collects.map((line) => (
                  <li key={line}>{line}</li>
                ))}
                <li>
                  Текст сообщений, пароли и другие нажатия клавиш не собираем.
                  Архив хранится 30 дней.
                </li>
              </ul>
            )}
          </div>
        </>
      )}
    </div>
  );
}
