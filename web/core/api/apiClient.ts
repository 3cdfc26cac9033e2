import { accountEndpoints } from "./endpoints/account";
import { channelEndpoints } from "./endpoints/channels";
import { communityEndpoints } from "./endpoints/communities";
import { eventEndpoints } from "./endpoints/events";
import { peopleEndpoints } from "./endpoints/people";
import { voiceEndpoints } from "./endpoints/voice";
import { ApiTransport } from "./transport";

const endpoints = {
  ...accountEndpoints,
  ...peopleEndpoints,
  ...communityEndpoints,
  ...channelEndpoints,
  ...voiceEndpoints,
  ...eventEndpoints,
};

type Endpoints = typeof endpoints;

// The endpoint methods are grouped by area in ./endpoints and mixed into the one client class.
export interface ApiClient extends Endpoints {}

export class ApiClient extends ApiTransport {
  /** A client for another account on the same servers: the switcher is shared. */
  withToken(token: string | null): ApiClient {
    return new ApiClient(this.server, token);
  }
}

Object.assign(ApiClient.prototype, endpoints);
