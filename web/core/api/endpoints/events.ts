import type {
  Call,
  Event,
  EventDraft,
  EventInvite,
  EventScope,
  Poll,
  ReadyCheck,
} from "../../records/events";
import { apiPath } from "../paths";
import type { ApiTransport } from "../transport";

type Self = ApiTransport;

export type EventFields = Record<string, unknown>;

export const eventEndpoints = {
  communityEvents(this: Self, communityId: string) {
    return this.record<Event[]>(
      "GET",
      apiPath`/api/communities/${communityId}/events`,
    );
  },
  myEvents(this: Self) {
    return this.record<Event[]>("GET", "/api/me/events");
  },
  eventReach(
    this: Self,
    communityId: string,
    invite: EventInvite,
    channelId: string | null,
  ) {
    const path = apiPath`/api/communities/${communityId}/events/reach`;
    return this.record<Record<string, unknown>>("POST", path, {
      invite,
      channel_id: channelId,
    });
  },
  event(this: Self, eventId: string) {
    return this.record<Event>("GET", apiPath`/api/events/${eventId}`);
  },
  createEvent(this: Self, communityId: string, body: EventDraft) {
    return this.record<Event>(
      "POST",
      apiPath`/api/communities/${communityId}/events`,
      body,
    );
  },
  updateEvent(
    this: Self,
    eventId: string,
    changes: Partial<EventDraft>,
    scope: EventScope,
  ) {
    return this.record<Event>("PATCH", apiPath`/api/events/${eventId}`, {
      ...changes,
      scope,
    });
  },
  cancelEvent(this: Self, eventId: string, reason: string, scope: EventScope) {
    return this.record<Event>("POST", apiPath`/api/events/${eventId}/cancel`, {
      reason,
      scope,
    });
  },
  answerEvent(this: Self, eventId: string, answer: string) {
    return this.record<Event>("POST", apiPath`/api/events/${eventId}/answer`, {
      answer,
    });
  },
  seatEvent(this: Self, eventId: string, accept: boolean) {
    return this.record<Event>("POST", apiPath`/api/events/${eventId}/seat`, {
      accept,
    });
  },
  lateEvent(this: Self, eventId: string, minutes: number) {
    return this.record<Event>("POST", apiPath`/api/events/${eventId}/late`, {
      minutes,
    });
  },
  nudgeEvent(this: Self, eventId: string) {
    return this.request<void>("POST", apiPath`/api/events/${eventId}/nudge`);
  },
  startEvent(this: Self, eventId: string) {
    return this.record<Event>("POST", apiPath`/api/events/${eventId}/start`);
  },
  calls(this: Self, communityId: string) {
    return this.record<Call[]>(
      "GET",
      apiPath`/api/communities/${communityId}/calls`,
    );
  },
  startCall(
    this: Self,
    channelId: string,
    total: number,
    title: string,
    eventId?: string | null,
  ) {
    const body = { total, title, event_id: eventId ?? null };
    return this.record<Call>(
      "POST",
      apiPath`/api/channels/${channelId}/call`,
      body,
    );
  },
  joinCall(this: Self, callId: string, inside: boolean) {
    return this.record<Call>("POST", apiPath`/api/calls/${callId}/join`, {
      inside,
    });
  },
  startCallNow(this: Self, callId: string) {
    return this.record<Call>("POST", apiPath`/api/calls/${callId}/start`);
  },
  cancelCall(this: Self, callId: string) {
    return this.record<Call>("POST", apiPath`/api/calls/${callId}/cancel`);
  },
  createPoll(this: Self, channelId: string, body: EventFields) {
    return this.request<void>(
      "POST",
      apiPath`/api/channels/${channelId}/polls`,
      body,
    );
  },
  poll(this: Self, pollId: string) {
    return this.record<Poll>("GET", apiPath`/api/polls/${pollId}`);
  },
  votePoll(this: Self, pollId: string, optionId: string, yes: boolean | null) {
    return this.record<Poll>("POST", apiPath`/api/polls/${pollId}/vote`, {
      option_id: optionId,
      yes,
    });
  },
  closePoll(this: Self, pollId: string) {
    return this.record<Poll>("POST", apiPath`/api/polls/${pollId}/close`);
  },
  startReadyCheck(this: Self, channelId: string, seconds: number) {
    return this.record<ReadyCheck>(
      "POST",
      apiPath`/api/channels/${channelId}/ready-check`,
      { seconds },
    );
  },
  againReadyCheck(this: Self, channelId: string) {
    return this.record<ReadyCheck>(
      "POST",
      apiPath`/api/channels/${channelId}/ready-check/again`,
    );
  },
  cancelReadyCheck(this: Self, channelId: string) {
    return this.record<ReadyCheck>(
      "POST",
      apiPath`/api/channels/${channelId}/ready-check/cancel`,
    );
  },
  answerReadyCheck(this: Self, channelId: string, ready: boolean) {
    return this.record<ReadyCheck>(
      "POST",
      apiPath`/api/channels/${channelId}/ready-check/answer`,
      { ready },
    );
  },
};
