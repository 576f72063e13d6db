CREATE TABLE uv_li_instances (Id CHAR(36), SurrogateInstanceId BIGINT, SurrogateLockOwnerId BIGINT, Version BIGINT);
CREATE TABLE uv_li_owners (SurrogateLockOwnerId BIGINT, LockExpiration TIMESTAMP(3));
CREATE OR REPLACE PROCEDURE uv_li_lock (
  vinstanceId CHAR(36),
  vsurrogateLockOwnerId BIGINT,
  INOUT vsurrogateInstanceId BIGINT DEFAULT NULL,
  INOUT vlockVersion BIGINT DEFAULT NULL,
  INOUT vresult INT DEFAULT NULL )
AS $$
DECLARE v_sqlrowcount INT; clock_now TIMESTAMPTZ; update_row RECORD;
BEGIN
  vinstanceId := upper(CAST(CAST(vinstanceId AS UUID) AS TEXT));
  vresult := 0;
  clock_now := clock_timestamp();
  v_sqlrowcount := 0; FOR update_row IN UPDATE uv_li_instances AS target_row
  SET SurrogateLockOwnerId = vsurrogateLockOwnerId,
      Version = CASE WHEN ((uv_li_instances.own_row).SurrogateLockOwnerId IS NULL OR
                                            (uv_li_instances.own_row).SurrogateLockOwnerId != vsurrogateLockOwnerId)
                                      THEN Version + 1 ELSE Version END
  FROM (SELECT ctid, own_row FROM uv_li_instances AS own_row) AS uv_li_instances
  LEFT OUTER JOIN uv_li_owners ON (uv_li_instances.own_row).SurrogateLockOwnerId = uv_li_owners.SurrogateLockOwnerId
  WHERE (uv_li_instances.own_row).Id = vinstanceId AND
        ((uv_li_instances.own_row).SurrogateLockOwnerId IS NULL OR uv_li_owners.SurrogateLockOwnerId IS NULL OR
         uv_li_owners.LockExpiration < (clock_now at time zone 'utc') OR uv_li_owners.SurrogateLockOwnerId = vsurrogateLockOwnerId) AND target_row.ctid = uv_li_instances.ctid RETURNING target_row.Version AS c1, (uv_li_instances.own_row).SurrogateInstanceId AS c2 LOOP v_sqlrowcount := v_sqlrowcount + 1; vlockVersion := update_row.c1; vsurrogateInstanceId := update_row.c2; END LOOP;
  IF (v_sqlrowcount = 0) THEN
    vresult := 1;
  END IF;
END;
$$ LANGUAGE plpgsql;
