import type {
  Call,
  Event,
  EventAnswerKind,
  EventDraft,
  EventScope,
  Poll,
} from "../../core/records/events";

/** What the events store and controller ask of the service; the api client, or a test's fake. */
export interface EventsApi {
  communityEvents(communityId: string): Promise<Event[]>;
  myEvents(): Promise<Event[]>;
  event(eventId: string): Promise<Event>;
  createEvent(communityId: string, body: EventDraft): Promise<Event>;
  updateEvent(
    eventId: string,
    changes: Partial<EventDraft>,
    scope: EventScope,
  ): Promise<Event>;
  cancelEvent(
    eventId: string,
    reason: string,
    scope: EventScope,
  ): Promise<Event>;
  answerEvent(eventId: string, answer: EventAnswerKind): Promise<Event>;
  seatEvent(eventId: string, accept: boolean): Promise<Event>;
  lateEvent(eventId: string, minutes: number): Promise<Event>;
  nudgeEvent(eventId: string): Promise<void>;
  startEvent(eventId: string): Promise<Event>;
  votePoll(
    pollId: string,
    optionId: string,
    yes: boolean | null,
  ): Promise<Poll>;
  closePoll(pollId: string): Promise<Poll>;
  calls(communityId: string): Promise<Call[]>;
  startCall(
    channelId: string,
    total: number,
    title: string,
    eventId?: string | null,
  ): Promise<Call>;
  joinCall(callId: string, inside: boolean): Promise<Call>;
  startCallNow(callId: string): Promise<Call>;
  cancelCall(callId: string): Promise<Call>;
  startReadyCheck(channelId: string, seconds: number): Promise<unknown>;
}
