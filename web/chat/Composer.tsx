import {
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
  useState,
  type FormEvent,
  type KeyboardEvent,
} from "react";
import { MenuButton, type MenuItem } from "../kit";
import {
  COUNTER_FROM,
  MAX_MESSAGE_LENGTH,
  TYPING_SIGNAL_MS,
  type MentionCandidate,
} from "./chatTypes";
import { capEdit, codePointLength } from "./codePoints";
import { openDraft, restoreFailed, takeParked } from "./failedDrafts";
import { fitTextArea } from "./fitTextArea";
import { MentionSuggest } from "./MentionSuggest";
import { useMentionSuggest } from "./useMentionSuggest";
import { enterConversation } from "./shownConversation";
import { useSendQueue } from "./useSendQueue";

interface ComposerProps {
  resetKey: string;
  placeholder: string;
  people: readonly MentionCandidate[];
  canMentionEveryone: boolean;
  composerMenu?: readonly MenuItem[] | null;
  onSend: (text: string) => Promise<unknown>;
  onTyping?: () => void;
  /** A message left: the list follows it to the bottom. */
  onSent: () => void;
  /** Writing became allowed while the chat was open: the keyboard goes here. */
  focusOnMount: boolean;
}

export function Composer({
  resetKey,
  placeholder,
  people,
  canMentionEveryone,
  composerMenu,
  onSend,
  onTyping,
  onSent,
  focusOnMount,
}: ComposerProps) {
  const hintId = useId();
  const area = useRef<HTMLTextAreaElement>(null);
  const [text, setText] = useState("");
  const [caret, setCaret] = useState(0);
  const [focused, setFocused] = useState(false);
  const lastTyping = useRef(-Infinity);
  const { enqueue, busy } = useSendQueue();
  const suggest = useMentionSuggest({
    text,
    caret,
    focused,
    people,
    canMentionEveryone,
  });

  useLayoutEffect(() => {
    if (area.current) fitTextArea(area.current);
  }, [text]);

  // Switching to another conversation takes the keyboard at once, and so does a box that
  // appears because writing became allowed (focusOnMount, read once); the page's first
  // conversation leaves the focus alone, and so does a dialog over the page (the notes after
  // an update open with the page).
  const focusedFor = useRef<string | null>(null);
  useEffect(() => {
    const switched = enterConversation(resetKey);
    if (focusedFor.current === resetKey) return;
    focusedFor.current = resetKey;
    // A leaving dialog's fading ghost is inert and does not count.
    if (document.querySelector('[aria-modal="true"]:not([inert])')) return;
    if (switched || focusOnMount) area.current?.focus({ preventScroll: true });
  }, [resetKey]);

  // A failed send comes back into an empty box only: newer typing wins over it.
  useEffect(() => {
    const putBack = (failed: string) =>
      setText((now) => (now === "" ? failed : now));
    const parked = takeParked(resetKey);
    if (parked !== null) putBack(parked);
    return openDraft(resetKey, putBack);
  }, [resetKey]);

  // Once this event's render has given the box its text (a microtask queued after React's
  // own), and before the next key: on the next frame a quick key would land at the end.
  const placeCaret = (at: number) =>
    queueMicrotask(() => {
      const node = area.current;
      if (!node) return;
      node.focus({ preventScroll: true });
      node.setSelectionRange(at, at);
    });

  const change = (value: string, at: number) => {
    const capped = capEdit(text, value, MAX_MESSAGE_LENGTH);
    const next = capped.text;
    setText(next);
    setCaret(Math.min(capped.caret ?? at, next.length));
    // A cut insertion leaves the caret where the kept part of it ends, not at the end.
    if (capped.caret !== null) placeCaret(capped.caret);
    const now = Date.now();
    if (
      onTyping &&
      next.trim() &&
      now - lastTyping.current >= TYPING_SIGNAL_MS
    ) {
      lastTyping.current = now;
      onTyping();
    }
  };

  const send = () => {
    const body = text.trim();
    if (!body) return;
    setText("");
    setCaret(0);
    suggest.dismiss();
    lastTyping.current = -Infinity;
    onSent();
    // The failure may come after the user left for another conversation.
    const key = resetKey;
    enqueue(body, onSend, (failed) => restoreFailed(key, failed));
  };

  const pick = (candidate: MentionCandidate) => {
    const typed = suggest.typed;
    if (!typed) return;
    const inserted = `@${candidate.handle} `;
    const wanted = text.slice(0, typed.start) + inserted + text.slice(caret);
    const capped = capEdit(text, wanted, MAX_MESSAGE_LENGTH);
    const at = capped.caret ?? typed.start + inserted.length;
    setText(capped.text);
    setCaret(at);
    suggest.dismiss();
    placeCaret(at);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (suggest.open) {
      const key = event.key;
      if (key === "ArrowDown" || key === "ArrowUp") {
        event.preventDefault();
        suggest.move(key === "ArrowDown" ? 1 : -1);
        return;
      }
      if (key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        suggest.dismiss();
        return;
      }
      if ((key === "Enter" && !event.shiftKey) || key === "Tab") {
        event.preventDefault();
        pick(suggest.candidates[suggest.index]);
        return;
      }
    }
    if (event.key === "Enter" && !event.shiftKey) {
      event.preventDefault();
      send();
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    send();
  };

  const length = codePointLength(text);
  return (
    <form className="chat-input" onSubmit={submit}>
      {composerMenu && composerMenu.length > 0 && (
        <MenuButton
          items={composerMenu}
          icon="plus"
          label="Опрос или мероприятие"
          align="start"
          className="chat-plus"
        />
      )}
      {suggest.open && (
        <MentionSuggest
          candidates={suggest.candidates}
          index={suggest.index}
          onHover={suggest.setActive}
          onPick={pick}
        />
      )}
      <textarea
        ref={area}
        className="input chat-textarea"
        rows={1}
        value={text}
        placeholder={placeholder}
        aria-label="Сообщение"
        aria-describedby={hintId}
        role="combobox"
        aria-expanded={suggest.open}
        aria-controls="mention-suggest"
        aria-autocomplete="list"
        onChange={(event) =>
          change(event.target.value, event.target.selectionStart)
        }
        onSelect={(event) => setCaret(event.currentTarget.selectionStart)}
        onKeyDown={onKeyDown}
        onFocus={() => setFocused(true)}
        onBlur={() => setFocused(false)}
      />
      <span id={hintId} className="visually-hidden">
        Enter: отправить, Shift+Enter: новая строка
      </span>
      <button
        type="submit"
        className="button button-primary chat-send"
        disabled={text.trim() === ""}
        aria-busy={busy}
      >
        Отправить
      </button>
      {length > COUNTER_FROM && (
        <span className="chat-counter hint" aria-live="polite">
          {length} / {MAX_MESSAGE_LENGTH}
        </span>
      )}
    </form>
  );
}
