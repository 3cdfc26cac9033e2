// A channel as the service stores it, with the defaults every new channel starts from.
export function channelRecord({
  id,
  communityId,
  ownerId,
  name,
  kind,
  position,
  ...extra
}) {
  return {
    id,
    community_id: communityId,
    name,
    kind,
    position,
    parent_id: null,
    command: false,
    temporary: false,
    created_by: ownerId,
    user_limit: 0,
    restricted: false,
    ...extra,
  };
}

/** A channel made by hand: neither a party nor a team channel, which come and go by themselves. */
export const isRegular = (channel) =>
  !channel.temporary && channel.parent_id === null;
