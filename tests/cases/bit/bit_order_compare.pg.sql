CREATE OR REPLACE PROCEDURE boc_list ( vIncludeDeleted INT, INOUT vdeleted INT DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  SELECT COUNT(*) INTO vdeleted FROM boc_users UP WHERE 0 < UP.IsDeleted AND UP.IsDeleted >= vIncludeDeleted;
  OPEN cur FOR SELECT UP.UserID FROM boc_users UP
  WHERE UP.IsDeleted <= CASE vIncludeDeleted WHEN 0 THEN 0 ELSE 1 END ORDER BY UP.UserID NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
