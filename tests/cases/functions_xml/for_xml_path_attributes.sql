-- note: FOR XML PATH('Param'), ROOT('Params'), TYPE over a join as a column of each row: [@name] columns are attributes of the row element, a NULL one left out; a row without parameters gets NULL
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fx_procs, fx_proc_params; CREATE TABLE fx_procs (proc_id INT, name VARCHAR(20)); CREATE TABLE fx_proc_params (proc_id INT, pos INT, name VARCHAR(20), type_name VARCHAR(20));
-- fixture: INSERT INTO fx_procs VALUES (1, 'report_a'), (2, 'report_b'); INSERT INTO fx_proc_params VALUES (1, 2, '@to', 'date'), (1, 1, '@from', 'date'), (1, 3, '@top', NULL);
-- call: BEGIN;
-- call: CALL fx_report_list(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: report_a|<Params><Param ParamName="@from" ParamType="DATE"/><Param ParamName="@to" ParamType="DATE"/><Param ParamName="@top"/></Params>
-- result: report_b|
CREATE PROCEDURE fx_report_list AS
SELECT p.name AS ProcedureName,
       (SELECT par.name AS [@ParamName],
               UPPER(par.type_name) AS [@ParamType]
        FROM fx_proc_params par
        JOIN fx_procs p2 ON p2.proc_id = par.proc_id
        WHERE par.proc_id = p.proc_id
        ORDER BY par.pos
        FOR XML PATH('Param'), ROOT('Params'), TYPE) Params
FROM fx_procs p
ORDER BY p.proc_id
