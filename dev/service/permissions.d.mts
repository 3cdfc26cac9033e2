// Types of the service's rights module for the browser tests that compare it with the client.

export const BITS: Record<string, number>;

interface ServiceMember {
  role: string;
  roles: string[];
  timeout_until: string | null;
}

interface ServiceState {
  communities: Map<
    string,
    {
      id: string;
      owner_id: string;
      roles: { id: string; permissions: number; position: number }[];
      members: Map<string, ServiceMember>;
    }
  >;
  channelAccess: Map<string, { role_id: string; level: string }[]>;
}

export function channelRights(
  state: ServiceState,
  channel: { id: string; community_id: string },
  userId: string,
): number;
