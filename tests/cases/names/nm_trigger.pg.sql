CREATE OR REPLACE FUNCTION nm_trigger_trigger_function()
RETURNS TRIGGER
AS $$
DECLARE v_outer_depth TEXT;
BEGIN
v_outer_depth := current_setting('pellador_trigger.dbo.nm_trigger', TRUE);
IF v_outer_depth = (pg_trigger_depth() - 1)::TEXT THEN RETURN NULL; END IF;
PERFORM set_config('pellador_trigger.dbo.nm_trigger', pg_trigger_depth()::TEXT, TRUE);
/* SET XACT_ABORT ON */
/* SET ROWCOUNT 0 */
INSERT INTO nm_log_t (msg) SELECT CAST(nm_double(v) AS VARCHAR(100)) FROM nm_w;
PERFORM set_config('pellador_trigger.dbo.nm_trigger', v_outer_depth, TRUE); RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER nm_trigger AFTER INSERT 
ON nm_w 
FOR EACH STATEMENT
EXECUTE PROCEDURE nm_trigger_trigger_function();

 
