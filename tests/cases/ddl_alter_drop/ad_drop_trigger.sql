-- note: DROP TRIGGER IF EXISTS schema.name, which names no table: the triggers the converted one became go, another trigger of the schema stays, and a trigger that is not there is no error.
-- needs: ad_drop_trigger_target
-- fixture: SET client_min_messages = warning; CREATE SCHEMA IF NOT EXISTS ad_app; DROP TABLE IF EXISTS ad_app.dt_cities, ad_app.dt_log CASCADE;
-- fixture: CREATE TABLE ad_app.dt_cities (id INT, name VARCHAR(10)); CREATE TABLE ad_app.dt_log (id INT);
-- fixture: CREATE OR REPLACE FUNCTION ad_app.dt_other() RETURNS TRIGGER AS $$ BEGIN INSERT INTO ad_app.dt_log VALUES (-NEW.id); RETURN NULL; END; $$ LANGUAGE plpgsql;
-- call: CREATE TRIGGER tr_dt_cities_modify_other AFTER INSERT ON ad_app.dt_cities FOR EACH ROW EXECUTE FUNCTION ad_app.dt_other();
-- call: CALL ad_drop_trigger();
-- call: INSERT INTO ad_app.dt_cities VALUES (2, 'c'); UPDATE ad_app.dt_cities SET name = 'd';
-- call: SELECT string_agg(id::text, ',') FROM ad_app.dt_log;
-- result: -2
CREATE PROCEDURE ad_drop_trigger AS
BEGIN
  DROP TRIGGER IF EXISTS [ad_app].[TR_dt_cities_modify];
  DROP TRIGGER IF EXISTS ad_app.TR_dt_cities_gone
END
GO
