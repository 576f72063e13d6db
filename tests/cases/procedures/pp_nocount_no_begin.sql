-- note: a leading SET NOCOUNT of a body without BEGIN disappears too; BEGIN and END frame the body
-- call: BEGIN;
-- call: CALL pp_nocount_no_begin('pp_nocount_nb_rows');
-- call: FETCH ALL FROM pp_nocount_nb_rows;
-- call: COMMIT;
-- result: pp_nocount_nb_rows
-- result: 1
CREATE PROCEDURE pp_nocount_no_begin AS
SET NOCOUNT ON
SELECT 1
GO
