-- note: SET NOCOUNT disappears; the query opens the cursor parameter
-- call: BEGIN;
-- call: CALL pp_nocount_select('pp_nocount_rows');
-- call: FETCH ALL FROM pp_nocount_rows;
-- call: COMMIT;
-- result: pp_nocount_rows
-- result: 1
CREATE PROCEDURE pp_nocount_select AS
BEGIN
  SET NOCOUNT ON;
  SELECT 1
END
