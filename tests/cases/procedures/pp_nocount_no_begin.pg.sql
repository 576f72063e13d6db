CREATE OR REPLACE PROCEDURE pp_nocount_no_begin(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
OPEN cur FOR SELECT 1;

END;
$$ LANGUAGE plpgsql;
